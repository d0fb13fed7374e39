# The lesson order run over stand-ins for its scenes (order/): the lesson table copied with
# each scene's routine replaced, so that a full run needs only the title key, the fifteen
# answers and the retake key.
add_executable(test_lesson_order ${CMAKE_CURRENT_LIST_DIR}/order/lesson_order_test.cpp)
target_link_libraries(test_lesson_order PRIVATE lavorel_lesson lavorel_headless lavorel_test_support GTest::gmock GTest::gtest
  GTest::gtest_main)
gtest_discover_tests(test_lesson_order DISCOVERY_TIMEOUT 60)
