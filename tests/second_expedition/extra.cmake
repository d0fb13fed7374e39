# The second expedition's tests share the first expedition's scene harness.
target_sources(test_second_expedition PRIVATE ${CMAKE_SOURCE_DIR}/tests/first_expedition/scene_harness.cpp)
