# The whole-lesson tests run lavorel-headless too, over the generated pictures and sounds.
add_dependencies(test_lesson lavorel-headless lavorel_data)
