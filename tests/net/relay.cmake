# The test relay (relay.h) as a library, with the stand-in game of
# toy_game.h on its include path. Included by the network tests and by
# bench/.
if(NOT TARGET net_relay_lib)
  find_package(Threads REQUIRED)
  add_library(net_relay_lib STATIC ${CMAKE_CURRENT_LIST_DIR}/relay.cpp)
  target_include_directories(net_relay_lib PUBLIC ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(net_relay_lib PUBLIC Threads::Threads)
endif()
