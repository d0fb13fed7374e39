# The whole-lesson tests run lavorel-headless too, over the generated pictures and sounds;
# the install test installs this build tree, so everything it installs must be built first.
add_dependencies(test_lesson lavorel lavorel-headless lavorel_data)
if(TARGET lavorel-picture)
  add_dependencies(test_lesson lavorel-picture)
endif()
target_compile_definitions(test_lesson_objects PRIVATE LAVOREL_CMAKE_COMMAND="${CMAKE_COMMAND}")
