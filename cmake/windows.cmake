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

# The lobby's XMPP client, with its XML parser and TLS (OpenSSL), when
# scripts/windows built them: online play needs all three.
find_path(BARCOS_STROPHE_INCLUDE strophe.h)
find_library(BARCOS_STROPHE_LIB strophe)
find_library(BARCOS_SSL_LIB ssl)
find_library(BARCOS_CRYPTO_LIB crypto)
find_library(BARCOS_EXPAT_LIB expat)
if(BARCOS_STROPHE_INCLUDE AND BARCOS_STROPHE_LIB AND BARCOS_SSL_LIB AND BARCOS_CRYPTO_LIB AND BARCOS_EXPAT_LIB)
  add_library(PkgConfig::STROPHE INTERFACE IMPORTED)
  target_include_directories(PkgConfig::STROPHE INTERFACE ${BARCOS_STROPHE_INCLUDE})
  target_link_libraries(PkgConfig::STROPHE INTERFACE ${BARCOS_STROPHE_LIB} ${BARCOS_SSL_LIB} ${BARCOS_CRYPTO_LIB}
                        ${BARCOS_EXPAT_LIB} ws2_32 crypt32 bcrypt advapi32 user32)
  set(STROPHE_FOUND TRUE)
endif()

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
