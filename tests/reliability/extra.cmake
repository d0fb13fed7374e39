# The fault tests start the built lavorel-headless and lavorel over the generated pictures and
# sounds; the window faults reuse the window tests' private X server and its leak exceptions.
add_dependencies(test_reliability lavorel-headless lavorel lavorel-picture lavorel_data)
pkg_check_modules(RELIABILITY_X11 REQUIRED IMPORTED_TARGET x11)
target_sources(test_reliability PRIVATE
  ${CMAKE_SOURCE_DIR}/tests/sdl/x_display.cpp
  ${CMAKE_SOURCE_DIR}/tests/sdl/leak_suppressions.cpp)
target_link_libraries(test_reliability PRIVATE lavorel_sdl PkgConfig::SDL2 PkgConfig::RELIABILITY_X11)
