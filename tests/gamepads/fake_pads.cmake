# The preloaded shim that stands in for /dev/input/jsN, and FakePads, the
# helper that drives it. Included by the gamepad tests and by bench/; other
# groups link fake_pads (and get the shim built with it).
if(NOT TARGET fake_pads)
  add_library(fake_pads_shim SHARED ${CMAKE_CURRENT_LIST_DIR}/fake_pads_shim.cpp)
  target_link_libraries(fake_pads_shim PRIVATE ${CMAKE_DL_LIBS})
  # No sanitizer runtime of its own, so that it preloads into any program.
  target_compile_options(fake_pads_shim PRIVATE -fno-sanitize=all)
  target_link_options(fake_pads_shim PRIVATE -fno-sanitize=all)

  add_library(fake_pads STATIC ${CMAKE_CURRENT_LIST_DIR}/fake_pads.cpp)
  target_include_directories(fake_pads PUBLIC ${CMAKE_CURRENT_LIST_DIR})
  target_compile_definitions(fake_pads PRIVATE FAKE_PADS_SHIM="$<TARGET_FILE:fake_pads_shim>")
  target_compile_features(fake_pads PUBLIC cxx_std_20)
  add_dependencies(fake_pads fake_pads_shim)
endif()
