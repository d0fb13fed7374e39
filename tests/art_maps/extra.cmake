# The map tests read the pictures the build draws and the generator's own data and projections.
target_link_libraries(test_art_maps PRIVATE lavorel_art_maps)
add_dependencies(test_art_maps lavorel_maps)
