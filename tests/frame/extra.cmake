# The lesson order run over stand-in scenes (order/), so that a full run needs only the
# title key, the fifteen answers and the retake key: the lesson's own sources over the frame
# and the quiz, no real scene or activity.
add_executable(test_lesson_order
  ${CMAKE_CURRENT_LIST_DIR}/order/lesson_order_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/order/stand_in_scenes.cpp
  ${LESSON_SOURCES})
target_link_libraries(test_lesson_order PRIVATE lavorel_quiz lavorel_title_screen lavorel_frame lavorel_headless
  GTest::gtest GTest::gtest_main)
gtest_discover_tests(test_lesson_order DISCOVERY_TIMEOUT 60)
