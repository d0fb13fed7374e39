# The real-window test: the lavorel program under the window tests' private X server,
# compared with lavorel-headless snapshots; it shares tests/sdl's X server and grabs.
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)
target_sources(test_window PRIVATE ${CMAKE_SOURCE_DIR}/tests/sdl/x_display.cpp ${CMAKE_SOURCE_DIR}/tests/lesson/lesson_harness.cpp)
target_link_libraries(test_window PRIVATE lavorel_sdl PkgConfig::X11)
add_dependencies(test_window lavorel lavorel-headless lavorel_data)
target_compile_definitions(test_window PRIVATE LAVOREL_CMAKE_COMMAND="${CMAKE_COMMAND}")
if(TARGET lavorel-picture)
  add_dependencies(test_window lavorel-picture)
endif()
