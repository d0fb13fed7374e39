// Tests of the lesson order the lesson table drives, over stand-ins for its scenes: the steps,
// the question indexes, running by name, and a routine added to a copy of the table.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "frame/title.h"
#include "lesson/lesson.h"
#include "platform/backend.h"
#include "tests/support/scripted_backend.h"
#include "quiz/quiz.h"
#include "scenes/first_expedition/first_expedition.h"

namespace {

using test_support::Session;

// Each scene and activity records that it ran and draws nothing, so a whole run needs only the
// title key, the fifteen answers and the retake key; the title, questions and results are real.
void stand_in() { platform::record("ran"); }
void added_scene() { platform::record("ran added_scene"); }

std::vector<LessonRoutine> with_stand_ins(LessonTable table) {
    std::vector<LessonRoutine> rows(table.begin(), table.end());
    for (auto& row : rows) {
        if (row.kind == RoutineKind::scene || row.kind == RoutineKind::activity) {
            row.routine = stand_in;
            row.prepare_alone = nullptr;
        }
    }
    return rows;
}

const std::vector<LessonRoutine> stand_ins = with_stand_ins(lesson_table());

// The title key, every answer right, and no retake.
std::string all_right_run() {
    std::string keys = "x";
    for (const auto& question : quiz_questions) keys += question.letter;
    return keys + "n";
}

// An event without its time.
std::string without_time(const std::string& line) { return line.substr(line.find(' ') + 1); }

// Drops the six characters of "scene " and keeps what follows, so a question keeps its index, as
// in "ask_question 3".
std::vector<std::string> scene_names(const Session& session) {
    std::vector<std::string> names;
    for (const auto& event : session.find_events("scene ")) names.push_back(event.substr(6));
    return names;
}

TEST(LessonOrder, FullRunCallsEveryStepOfTheTableInOrderAndEndsNormally) {
    Session session(all_right_run());
    EXPECT_EQ(run_whole_lesson(stand_ins), 0);
    EXPECT_EQ(scene_names(session), lesson_steps());
    EXPECT_EQ(question_index, 14);
    EXPECT_EQ(correct_count, 15);
    EXPECT_EQ(tried_count, 15);
    const auto& events = session.events();
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(without_time(events[events.size() - 2]), "graphics close");
    EXPECT_EQ(session.find_events("exit "), (std::vector<std::string>{"exit 0"}));
    EXPECT_EQ(session.find_events("graphics open").size(), 1u);
}

TEST(LessonOrder, EachSceneEventIsFollowedByItsRoutine) {
    Session session(all_right_run());
    ASSERT_EQ(run_whole_lesson(stand_ins), 0);
    const auto events = session.events();
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (events[i].find(" scene show_") == std::string::npos) continue;
        ASSERT_LT(i + 1, events.size());
        EXPECT_EQ(without_time(events[i + 1]), "ran");
    }
}

// The table's steps: the title first and the results last, every row but the question's once,
// and the fifteen questions in the quiz's order.
TEST(LessonOrder, TheStepsAreEveryRowAndTheFifteenQuestions) {
    const auto steps = lesson_steps();
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.front(), "title_screen");
    EXPECT_EQ(steps.back(), "offer_retry");
    std::vector<std::string> questions;
    for (const auto& step : steps)
        if (step.starts_with("ask_question ")) questions.push_back(step);
    ASSERT_EQ(questions.size(), quiz_questions.size());
    for (std::size_t i = 0; i < questions.size(); ++i) EXPECT_EQ(questions[i], "ask_question " + std::to_string(i));
    for (const auto& row : lesson_table()) {
        const auto times = std::count(steps.begin(), steps.end(), std::string(row.name));
        EXPECT_EQ(times, row.kind == RoutineKind::question ? 0 : 1) << row.name;
    }
    EXPECT_EQ(steps.size(), lesson_table().size() - 1 + quiz_questions.size());
}

// Questions 3-4, 7-8 and 12-15 come one right after the other.
TEST(LessonOrder, QuestionsBackToBackHaveNoSceneBetweenThem) {
    Session session(all_right_run());
    ASSERT_EQ(run_whole_lesson(stand_ins), 0);
    const auto names = scene_names(session);
    const std::vector<std::vector<int>> runs = {{2, 3}, {6, 7}, {11, 12, 13, 14}};
    for (const auto& run : runs) {
        auto first = std::find(names.begin(), names.end(), "ask_question " + std::to_string(run[0]));
        ASSERT_NE(first, names.end());
        for (std::size_t k = 1; k < run.size(); ++k) {
            ASSERT_NE(first + k, names.end());
            EXPECT_EQ(*(first + k), "ask_question " + std::to_string(run[k]));
        }
    }
}

// The quiz's counts start again from 0 (tests/lesson checks what every module resets).
TEST(LessonOrder, RunStartsFromTheStateOfAFreshProgram) {
    {
        Session session(all_right_run());
        ASSERT_EQ(run_whole_lesson(stand_ins), 0);
    }
    Session session(all_right_run());
    EXPECT_EQ(run_whole_lesson(stand_ins), 0);
    EXPECT_EQ(scene_names(session), lesson_steps());
    EXPECT_EQ(correct_count, 15);
    EXPECT_EQ(tried_count, 15);
}

TEST(LessonOrder, ScriptRunningOutStopsWithItsStatus) {
    Session session("xb");
    EXPECT_EQ(run_whole_lesson(stand_ins), 3);
    EXPECT_EQ(session.find_events("exit "), (std::vector<std::string>{"exit 3"}));
    EXPECT_EQ(scene_names(session).back(), "ask_question 1");
}

TEST(FindRoutine, KnowsEveryStepOfTheOrderAndNothingElse) {
    for (const auto& step : lesson_steps()) {
        const std::string name = step.substr(0, step.find(' '));
        EXPECT_NE(find_routine(name), nullptr) << name;
    }
    EXPECT_EQ(find_routine("show_griffon"), &show_griffon);
    EXPECT_EQ(find_routine("ask_question"), &ask_question);
    EXPECT_EQ(find_routine("title_screen"), &title_screen);
    EXPECT_EQ(find_routine("run_lesson"), nullptr);
    EXPECT_EQ(find_routine(""), nullptr);
    EXPECT_EQ(find_routine("show_griffon "), nullptr);
}

// A routine added to a copy of the table is in the lesson's order, its steps, the names
// --scene takes, both lists of scenes, and runs by name.
TEST(LessonTable, ARoutineAddedToACopyIsSeenEverywhere) {
    auto table = stand_ins;
    const auto death =
        std::find_if(table.begin(), table.end(), [](const auto& row) { return row.name == "show_death"; });
    ASSERT_NE(death, table.end());
    table.insert(death, LessonRoutine{"show_added_scene", "An Added Scene", RoutineKind::scene, added_scene});

    const auto steps = lesson_steps(table);
    const auto added = std::find(steps.begin(), steps.end(), "show_added_scene");
    ASSERT_NE(added, steps.end());
    EXPECT_EQ(*(added - 1), "show_mutiny");
    EXPECT_EQ(*(added + 1), "show_death");
    {
        Session session(all_right_run());
        EXPECT_EQ(run_whole_lesson(table), 0);
        EXPECT_EQ(scene_names(session), steps);
        EXPECT_THAT(session.find_events("ran "), testing::ElementsAre("ran added_scene"));
    }
    EXPECT_EQ(find_routine("show_added_scene", table), &added_scene);
    EXPECT_EQ(find_routine("show_added_scene"), nullptr);
    EXPECT_THAT(routine_names(table), testing::Contains("show_added_scene"));
    EXPECT_THAT(scene_list_text(table), testing::HasSubstr("\nshow_added_scene          An Added Scene\n"));
    EXPECT_THAT(scene_list_for_page(table), testing::HasSubstr("\nshow_added_scene\tAn Added Scene\n"));
    {
        Session session;
        EXPECT_EQ(run_single_routine(added_scene, table), 0);
        EXPECT_EQ(session.find_events("scene "), std::vector<std::string>{"scene show_added_scene"});
    }
}

TEST(RunSingleRoutine, OpensGraphicsRunsTheRoutineAndClosesAgain) {
    Session session("b");
    // ask_question takes its question from this global, which an earlier full run leaves at 14.
    question_index = 0;
    EXPECT_EQ(run_single_routine(find_routine("ask_question")), 0);
    const auto& events = session.events();
    ASSERT_GE(events.size(), 4u);
    // The scene is logged before graphics open, so even a failure to open would be logged under
    // its scene.
    EXPECT_EQ(events[0], "0 scene ask_question 0");
    EXPECT_EQ(events[1], "0 graphics open");
    // The question takes 2000 ms of virtual time, and the close and exit carry the time at which
    // it ended.
    EXPECT_EQ(events[events.size() - 2], "2000 graphics close");
    EXPECT_EQ(events.back(), "2000 exit 0");
}

TEST(RunSingleRoutine, EscReturnsStatusOne) {
    // The script writes ESC as a backslash and e; the doubled backslash is C++ quoting.
    Session session("\\e");
    EXPECT_EQ(run_single_routine(find_routine("title_screen")), 1);
    EXPECT_EQ(session.events().back(), "0 exit 1");
}

}  // namespace
