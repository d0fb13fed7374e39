// Tests of the lesson order over stand-in scenes: the 39 steps, the question indexes, running by name.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "activities/activities.h"
#include "frame/title.h"
#include "lesson/lesson.h"
#include "platform/headless/headless_backend.h"
#include "quiz/quiz.h"
#include "scenes/first_expedition/first_expedition.h"

namespace {

using platform::headless::Session;

// Every step of the lesson order, as its "scene" event names it.
const std::vector<std::string> lesson_order = {
    "title_screen",       "show_explorer_intro", "show_atlantic_crossing",
    "ask_question 0",     "show_fort_frontenac", "ask_question 1",
    "show_griffon",       "ask_question 2",      "ask_question 3",
    "show_royal_grant",   "ask_question 4",      "show_canoe_trip",
    "show_trading_intro", "show_portaging",      "show_forts_built",
    "show_fort_defence",  "ask_question 5",      "show_canoe_race",
    "show_hunting",       "show_river_mouth",    "ask_question 6",
    "ask_question 7",     "show_trading_return", "show_trip_success",
    "show_return_voyage", "ask_question 8",      "show_colony_voyage_intro",
    "ask_question 9",     "show_four_ships",     "show_landing_map",
    "ask_question 10",    "show_mutiny",         "show_death",
    "ask_question 11",    "ask_question 12",     "ask_question 13",
    "ask_question 14",    "offer_retry",
};

// The title key, every answer right, and no retake.
constexpr const char* all_right_run = "xbcbacbdccdacbacn";

// An event without its time.
std::string without_time(const std::string& line) { return line.substr(line.find(' ') + 1); }

// Drops the six characters of "scene " and keeps what follows, so a question keeps its index, as
// in "ask_question 3".
std::vector<std::string> scene_names(const Session& session) {
    std::vector<std::string> names;
    for (const auto& event : session.find_events("scene ")) names.push_back(event.substr(6));
    return names;
}

TEST(LessonOrder, FullRunCallsEveryStepInOrderAndEndsNormally) {
    Session session(all_right_run);
    EXPECT_EQ(run_whole_lesson(), 0);
    EXPECT_EQ(scene_names(session), lesson_order);
    // The index counts from 0 and stays on the last question, so fifteen questions leave it at 14.
    EXPECT_EQ(question_index, 14);
    EXPECT_EQ(correct_count, 15);
    EXPECT_EQ(tried_count, 15);
    const auto& events = session.events();
    ASSERT_GE(events.size(), 2u);
    // The close comes just before the final exit event. Its time depends on how long the questions
    // took, so only the event is compared.
    EXPECT_EQ(without_time(events[events.size() - 2]), "graphics close");
    EXPECT_EQ(session.find_events("exit "), (std::vector<std::string>{"exit 0"}));
    EXPECT_EQ(session.find_events("graphics open").size(), 1u);
}

TEST(LessonOrder, EachSceneEventIsFollowedByItsRoutine) {
    Session session(all_right_run);
    ASSERT_EQ(run_whole_lesson(), 0);
    const auto events = session.events();
    for (std::size_t i = 0; i < events.size(); ++i) {
        const auto scene = events[i].find(" scene show_");
        if (scene == std::string::npos) continue;
        // A scene event at the very end of the log would have no event after it to compare.
        ASSERT_LT(i + 1, events.size());
        // Skips the seven characters of " scene ", space included, which leaves the bare routine
        // name.
        const std::string name = events[i].substr(scene + 7);
        EXPECT_EQ(without_time(events[i + 1]), "ran " + name);
    }
}

// Questions 3-4, 7-8 and 12-15 come one right after the other.
TEST(LessonOrder, QuestionsBackToBackHaveNoSceneBetweenThem) {
    Session session(all_right_run);
    ASSERT_EQ(run_whole_lesson(), 0);
    const auto names = scene_names(session);
    // These are indexes from 0, so {2, 3} stands for questions 3 and 4.
    const std::vector<std::vector<int>> runs = {{2, 3}, {6, 7}, {11, 12, 13, 14}};
    for (const auto& run : runs) {
        // Whole strings are compared, so looking for "ask_question 1" would not stop at
        // "ask_question 11".
        auto first = std::find(names.begin(), names.end(), "ask_question " + std::to_string(run[0]));
        ASSERT_NE(first, names.end());
        for (std::size_t k = 1; k < run.size(); ++k) {
            // Checked before the iterator is read. The assertion leaves the test as soon as the
            // end is reached, so first + k never goes beyond it.
            ASSERT_NE(first + k, names.end());
            EXPECT_EQ(*(first + k), "ask_question " + std::to_string(run[k]));
        }
    }
}

// The quiz's counts start again from 0, and every module resets its own state
// (tests/lesson checks what the real ones reset) before the first scene.
TEST(LessonOrder, RunStartsFromTheStateOfAFreshProgram) {
    {
        // The first run leaves the counts at 15 and the index at 14. Its session sits in a block
        // of its own so that it is gone, and its backend uninstalled, before the second one
        // starts.
        Session session(all_right_run);
        ASSERT_EQ(run_whole_lesson(), 0);
    }
    Session session(all_right_run);
    EXPECT_EQ(run_whole_lesson(), 0);
    EXPECT_EQ(scene_names(session), lesson_order);
    // Counts carried over from the first run would come to 30.
    EXPECT_EQ(correct_count, 15);
    EXPECT_EQ(tried_count, 15);
    const std::vector<std::string> resets = {"reset first_expedition", "reset second_expedition", "reset activities"};
    EXPECT_EQ(session.find_events("reset "), resets);
    const auto& events = session.events();
    ASSERT_GE(events.size(), resets.size());
    // The resets must be the first three events of the log, ahead of the opening of graphics and
    // the title scene.
    for (std::size_t i = 0; i < resets.size(); ++i) EXPECT_EQ(without_time(events[i]), resets[i]);
}

TEST(LessonOrder, ScriptRunningOutStopsWithItsStatus) {
    Session session("xb");
    // Running out of keys throws ProgramExit. run_whole_lesson catches it and hands back its
    // status, so nothing escapes into the test.
    EXPECT_EQ(run_whole_lesson(), 3);
    EXPECT_EQ(session.find_events("exit "), (std::vector<std::string>{"exit 3"}));
    EXPECT_EQ(scene_names(session).back(), "ask_question 1");
}

TEST(FindRoutine, KnowsEveryStepOfTheOrderAndNothingElse) {
    for (const auto& step : lesson_order) {
        // Cuts off a question's index: "ask_question 0" becomes "ask_question". A step without a
        // space gives npos, and substr then keeps the whole name.
        const std::string name = step.substr(0, step.find(' '));
        EXPECT_NE(find_routine(name), nullptr) << name;
    }
    EXPECT_EQ(find_routine("show_griffon"), &show_griffon);
    EXPECT_EQ(find_routine("ask_question"), &ask_question);
    EXPECT_EQ(find_routine("show_trading_intro"), &show_trading_intro);
    // The lookup wants the exact name of a step: the routine that runs the whole order, an empty
    // name and a trailing space all give null.
    EXPECT_EQ(find_routine("run_lesson"), nullptr);
    EXPECT_EQ(find_routine(""), nullptr);
    EXPECT_EQ(find_routine("show_griffon "), nullptr);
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
