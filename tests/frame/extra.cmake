# The lesson order run over stand-in scenes (order/), so that a full run needs only the
# title key, the fifteen answers and the retake key: the frame and the quiz, no real scene.
add_executable(test_lesson_order
  ${CMAKE_CURRENT_LIST_DIR}/order/lesson_order_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/order/stand_in_scenes.cpp
  ${CMAKE_SOURCE_DIR}/frame/lesson.cpp
  ${CMAKE_SOURCE_DIR}/frame/text.cpp
  ${CMAKE_SOURCE_DIR}/frame/title.cpp
  ${CMAKE_SOURCE_DIR}/frame/image_block.cpp
  ${CMAKE_SOURCE_DIR}/quiz/quiz.cpp)
target_include_directories(test_lesson_order PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(test_lesson_order PRIVATE lavorel_headless GTest::gtest GTest::gtest_main)
gtest_discover_tests(test_lesson_order DISCOVERY_TIMEOUT 60)
