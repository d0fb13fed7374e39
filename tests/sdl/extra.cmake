# The window tests: the SDL backend itself, libX11 to look at its window, and the lavorel program.
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)
target_link_libraries(test_sdl PRIVATE lavorel_sdl PkgConfig::X11)
target_include_directories(test_sdl PRIVATE ${CMAKE_SOURCE_DIR})
add_dependencies(test_sdl lavorel)
