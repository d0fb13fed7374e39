# The art tests read the generated pictures and sounds and draw them again in-process.
target_link_libraries(test_art_pictures PRIVATE lavorel_art_pictures lavorel_art_sounds)
add_dependencies(test_art_pictures lavorel_scene_pictures lavorel_sound_cues)
