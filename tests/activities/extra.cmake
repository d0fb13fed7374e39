# The activities' tests share the first expedition's scene harness (log readers, screen pictures).
target_sources(test_activities PRIVATE ${CMAKE_SOURCE_DIR}/tests/first_expedition/scene_harness.cpp)
