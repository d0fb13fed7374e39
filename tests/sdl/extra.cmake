# The window tests: the SDL backend itself, libX11 to look at its window, and the lavorel program.
target_link_libraries(test_sdl_objects PUBLIC lavorel_sdl lavorel_test_x)
target_include_directories(test_sdl_objects PRIVATE ${CMAKE_SOURCE_DIR})
add_dependencies(test_sdl lavorel)
