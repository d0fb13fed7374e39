# The fault tests start the built lavorel-headless and lavorel over the generated pictures and
# sounds; the window faults reuse the private X server of tests/support and its leak exceptions.
add_dependencies(test_reliability lavorel-headless lavorel lavorel-picture lavorel_data)
target_sources(test_reliability PRIVATE
  ${CMAKE_SOURCE_DIR}/tests/sdl/leak_suppressions.cpp)
target_link_libraries(test_reliability_objects PUBLIC lavorel_sdl PkgConfig::SDL2 lavorel_test_x)
# The random learners count their heap through tests/support's operator new.
target_link_libraries(test_reliability PRIVATE lavorel_test_heap)
# The fault tests run the programs whole, some in a window waiting on the clock.
set(long_tests ON)
