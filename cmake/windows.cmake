# The Windows build's libraries, cross-built static by scripts/windows into
# the prefix in CMAKE_PREFIX_PATH: Allegro 4 (liballeg.a, ALLEGRO_STATICLINK)
# with the system libraries it draws, plays and reads input through, and
# ENet with Winsock. Named as the pkg-config targets of the Linux build.
find_path(BARCOS_ALLEGRO_INCLUDE allegro.h REQUIRED)
find_library(BARCOS_ALLEGRO_LIB alleg REQUIRED)
add_library(PkgConfig::ALLEGRO INTERFACE IMPORTED)
target_include_directories(PkgConfig::ALLEGRO INTERFACE ${BARCOS_ALLEGRO_INCLUDE})
target_compile_definitions(PkgConfig::ALLEGRO INTERFACE ALLEGRO_STATICLINK)
target_link_libraries(PkgConfig::ALLEGRO INTERFACE ${BARCOS_ALLEGRO_LIB} kernel32 user32 gdi32 comdlg32
                      ole32 dinput ddraw dxguid winmm dsound shell32)

find_path(BARCOS_ENET_INCLUDE enet/enet.h REQUIRED)
find_library(BARCOS_ENET_LIB enet REQUIRED)
add_library(PkgConfig::ENET INTERFACE IMPORTED)
target_include_directories(PkgConfig::ENET INTERFACE ${BARCOS_ENET_INCLUDE})
target_link_libraries(PkgConfig::ENET INTERFACE ${BARCOS_ENET_LIB} ws2_32 winmm iphlpapi)

# Each file of a room of src/ that has a twin in the room's windows/ folder
# (the same name) is replaced by the twin; a twin with no file of its name
# is added. `room` is the room's folder name.
function(barcos_windows_sources list room)
  set(sources ${${list}})
  file(GLOB twins CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${room}/windows/*.cpp)
  foreach(twin ${twins})
    get_filename_component(name ${twin} NAME)
    list(FILTER sources EXCLUDE REGEX "/src/${room}/${name}$")
    list(APPEND sources ${twin})
  endforeach()
  set(${list} ${sources} PARENT_SCOPE)
endfunction()
