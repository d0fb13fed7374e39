# The real-window test: the lavorel program under the window tests' private X server,
# compared with lavorel-headless snapshots; it shares the private X server and grabs of tests/support.
target_link_libraries(test_window_objects PUBLIC lavorel_sdl lavorel_test_x)
add_dependencies(test_window lavorel lavorel-headless lavorel_data)
target_compile_definitions(test_window_objects PRIVATE LAVOREL_CMAKE_COMMAND="${CMAKE_COMMAND}")
if(TARGET lavorel-picture)
  add_dependencies(test_window lavorel-picture)
endif()
# A whole lesson typed into the real window at real speed: the delays alone take minutes.
set(slow_tests "LessonWindow.ShowsEveryWaitOfAWholeLessonAsTheHeadlessRunDoes")
# Each starts the window on its X server and waits on the clock for seconds.
set(long_tests ON)
