# The lesson order run over stand-ins for its scenes (order/): the lesson table copied with
# each scene's routine replaced, so that a full run needs only the title key, the fifteen
# answers and the retake key.
add_library(test_lesson_order_objects OBJECT ${CMAKE_CURRENT_LIST_DIR}/order/lesson_order_test.cpp)
target_link_libraries(test_lesson_order_objects PUBLIC lavorel_lesson lavorel_headless lavorel_test_support GTest::gmock
  GTest::gtest)
add_executable(test_lesson_order)
target_link_libraries(test_lesson_order PRIVATE test_lesson_order_objects GTest::gtest_main)
gtest_discover_tests(test_lesson_order DISCOVERY_TIMEOUT 60)
# The title screen's tests include the generated title map.
add_dependencies(test_frame_objects lavorel_title_map)
