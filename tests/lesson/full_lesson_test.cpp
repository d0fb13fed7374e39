// The whole lesson from the title to the end, from key scripts: its order, questions, cues,
// pictures, palettes, nominal time, results, retake, and ESC at every kind of wait.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "lesson/lesson.h"
#include "platform/headless/headless_backend.h"
#include "tests/support/lesson_harness.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using lesson_test::LessonRun;
using testing::ElementsAre;
using testing::ElementsAreArray;

// The lesson order the lesson table gives: every routine it calls, as its "scene" event.
std::vector<std::string> lesson_order() {
    std::vector<std::string> order;
    for (const auto& step : lesson_steps()) order.push_back("scene " + step);
    return order;
}

// Groups a run's events of one kind by the scene they happened in.
std::map<std::string, std::vector<std::string>> by_scene(const LessonRun& run, std::string_view prefix) {
    // An event before the first scene goes under the empty name, a scene that runs twice adds to
    // one list, and a scene with no matching event gets no entry. Comparing the whole map
    // therefore also shows that no other scene had such an event.
    std::map<std::string, std::vector<std::string>> grouped;
    std::string scene;
    for (const auto& event : run.events) {
        if (event.starts_with("scene "))
            scene = event.substr(6);
        else if (event.starts_with(prefix))
            grouped[scene].push_back(event);
    }
    return grouped;
}

// The quoted texts drawn in a run, in order.
std::vector<std::string> texts(const LessonRun& run) {
    std::vector<std::string> found;
    for (const auto& event : lesson_test::events_starting(run, "text ")) {
        // The text runs from the first quote to the one that ends the event, so quotes inside it
        // are kept. In text 0 0 "AB" the first quote is at 9 and the length is 13, which leaves 13
        // - 9 - 2 = 2 characters from position 10.
        const auto quote = event.find('"');
        found.push_back(event.substr(quote + 1, event.size() - quote - 2));
    }
    return found;
}

// Each test runs lavorel-headless in a folder of its own.
class FullLesson : public test_support::ScratchFolderTest {
protected:
    // The lesson in this process, checked against lavorel-headless with the same keys.
    LessonRun run_both_ways(const std::string& script) {
        LessonRun run = lesson_test::run_in_process(script);
        const auto program = lesson_test::run_headless_program(script, folder_, {"--lang", "en"});
        EXPECT_EQ(program.status, run.status) << "lavorel-headless and the lesson in process differ";
        EXPECT_EQ(program.log_lines, run.lines) << "lavorel-headless and the lesson in process differ";
        return run;
    }
};

TEST_F(FullLesson, EachScriptRunsToTheEndWithItsResults) {
    const struct {
        const char* script;
        std::vector<std::string> results;  // the last results screen, line by line
    } cases[] = {
        {"all_right.keys", {"YOU GOT 15 QUESTIONS CORRECT.", "YOU TRIED 15 QUESTIONS.", "YOUR PERCENT SCORE IS 100"}},
        {"all_wrong.keys", {"YOU GOT 0 QUESTIONS CORRECT.", "YOU TRIED 15 QUESTIONS.", "YOUR PERCENT SCORE IS 0"}},
        {"mixed.keys", {"YOU GOT 10 QUESTIONS CORRECT.", "YOU TRIED 15 QUESTIONS.", "YOUR PERCENT SCORE IS 66"}},
        {"retake.keys", {"YOU GOT 14 QUESTIONS CORRECT.", "YOU TRIED 15 QUESTIONS.", "YOUR PERCENT SCORE IS 93"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        const std::string script = lesson_test::load_script(c.script);
        const LessonRun run = run_both_ways(script);
        EXPECT_EQ(run.status, 0);
        // Every key of the script answered the wait it was written for, and no key was left.
        EXPECT_EQ(run.keys_used.back(), lesson_test::parse_keys(script).size());
        // The retake's questions are recorded as the lesson's are.
        auto order = lesson_order();
        if (std::string_view(c.script) == "retake.keys")
            for (int i = 0; i < 15; ++i) order.push_back("scene ask_question " + std::to_string(i));
        EXPECT_THAT(lesson_test::events_starting(run, "scene "), ElementsAreArray(order));
        // The end: the closing screen's last wait, then closegraph and the normal exit.
        ASSERT_GE(run.events.size(), 3u);
        EXPECT_THAT(std::vector(run.events.end() - 2, run.events.end()), ElementsAre("graphics close", "exit 0"));
        const auto shown = texts(run);
        const auto got = std::find(shown.rbegin(), shown.rend(), c.results[0]);
        ASSERT_NE(got, shown.rend()) << c.results[0];
        EXPECT_THAT(std::vector(got.base() - 1, std::min(got.base() + 2, shown.end())), ElementsAreArray(c.results));
    }
}

TEST_F(FullLesson, EveryAnswerIsTheKeyTheScriptGivesIt) {
    // The first key read after each question's own texts is its answer.
    const struct {
        const char* script;
        // After the ignored B and x, the letters of mixed.keys differ from those of all_right.keys
        // in 5 of 15 places, which agrees with the 10 correct on its results screen.
        const char* answers;
    } cases[] = {
        {"all_right.keys", "bcbacbdccdacbac"},
        {"all_wrong.keys", "adcbadabdadbcda"},
        {"mixed.keys", "Bxbabadbdacdbcbbc"},  // B and x ignored before the first answer
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        const LessonRun run = lesson_test::run_in_process(lesson_test::load_script(c.script));
        std::string answers;
        // The flag is set at a question's scene event and cleared by the prompt after a wrong
        // answer or by a scene of another kind. A key read after a right answer, with the flag
        // still set, would lengthen the string and fail the test. Key events hold decimal codes,
        // so "key 98" adds b.
        bool asking = false;
        for (const auto& event : run.events) {
            if (event.starts_with("scene "))
                asking = event.starts_with("scene ask_question");
            else if (asking && event.starts_with("key "))
                answers += static_cast<char>(std::stoi(event.substr(4)));
            if (event.starts_with("text 160 460")) asking = false;  // the prompt after a wrong answer
        }
        EXPECT_EQ(answers, c.answers);
    }
}

TEST_F(FullLesson, SoundCuesAndPicturesComeWhereTheLessonOrderPutsThem) {
    const LessonRun run = run_both_ways(lesson_test::load_script("all_right.keys"));
    const std::vector<std::string> blub(10, "cue blub.wav");
    // The map is walked in name order, not lesson order, which is why show_death is expected first
    // although it comes last of these four in the lesson.
    EXPECT_THAT(by_scene(run, "cue "),
                ElementsAre(std::pair{std::string("show_death"), std::vector<std::string>{"cue bang.wav"}},
                            std::pair{std::string("show_four_ships"),
                                      std::vector<std::string>{"cue thunder.wav", "cue crash.wav"}},
                            std::pair{std::string("show_griffon"), blub},
                            std::pair{std::string("show_hunting"), std::vector<std::string>{"cue bang.wav"}}));
    // The total is 1 + 2 + 10 + 1 from the four scenes above.
    EXPECT_EQ(lesson_test::events_starting(run, "cue ").size(), 14u);

    const std::map<std::string, std::vector<std::string>> pictures = {
        {"show_atlantic_crossing", {"picture world2.bgi 0"}},
        {"show_fort_frontenac", {"picture gtlakes.bgi 0"}},
        {"show_griffon", {"picture gtlakes.bgi 0"}},
        {"show_fort_defence", {"picture fort.bgi 0"}},
        {"show_hunting", {"picture hunter.bgi 0", "picture deer.bgi 188", "picture deaddeer.bgi 300"}},
        {"show_river_mouth", {"picture miss.bgi 0"}},
        {"show_return_voyage", {"picture world2.bgi 0"}},
        {"show_four_ships", {"picture world2.bgi 0"}},
        {"show_landing_map", {"picture miss.bgi 0"}},
        {"show_death", {"picture hunter.bgi 0", "picture vorel.bgi 160", "picture deadvor.bgi 280"}},
    };
    // Equal maps mean the same scenes and, within each, the same pictures in the same order, so a
    // picture logged in any other scene fails here too.
    EXPECT_EQ(by_scene(run, "picture "), pictures);
}

TEST_F(FullLesson, EveryScreenAfterAPictureSceneHasTheStandardColours) {
    const LessonRun run = lesson_test::run_in_process(lesson_test::load_script("all_right.keys"));
    std::string scene;
    // Holds each scene that logged a picture, and whether it has yet waited for a key under a
    // palette other than the standard one.
    std::map<std::string, bool> picture_palette_seen;
    // The events and default_palette lists have one entry per event, so the same index gives the
    // palette in force at that event.
    for (std::size_t i = 0; i < run.events.size(); ++i) {
        const auto& event = run.events[i];
        if (event.starts_with("scene ")) {
            scene = event.substr(6);
            // Every scene, question and the results begin under the standard palette.
            EXPECT_TRUE(run.default_palette[i]) << "at " << event << ", after " << run.events[i - 1];
        }
        // emplace leaves an existing entry alone, so the second and third pictures of show_hunting
        // cannot clear a palette already seen.
        if (event.starts_with("picture ")) picture_palette_seen.emplace(scene, false);
        // A picture's own palette is in force while its scene waits for a key.
        if (event == "wait key" && picture_palette_seen.contains(scene) && !run.default_palette[i])
            picture_palette_seen[scene] = true;
    }
    // These are the ten scenes that load pictures. Without the count, the loop below would pass on
    // an empty map.
    EXPECT_EQ(picture_palette_seen.size(), 10u);
    for (const auto& [name, seen] : picture_palette_seen)
        EXPECT_TRUE(seen) << name << " never showed its picture's palette";
    // And the last screen, the results, is under the standard palette too.
    EXPECT_TRUE(run.default_palette.back());
}

TEST_F(FullLesson, ItsNominalTimeIsTheSumOfItsDelaysAndTheClockAddsOnlyTheCues) {
    const LessonRun run = lesson_test::run_in_process(lesson_test::load_script("all_right.keys"));
    std::map<std::string, std::int64_t> delays_by_scene;
    std::int64_t delays = 0, cues = 0;
    std::string scene;
    for (const auto& event : run.events) {
        // The question number is cut off so that all fifteen questions share one total: in "scene
        // ask_question 3" the second space is at 18, which leaves 12 characters. With no number,
        // find gives npos and substr simply stops at the end of the event.
        if (event.starts_with("scene ")) scene = event.substr(6, event.find(' ', 6) - 6);
        if (event.starts_with("delay ")) {
            delays += std::stoi(event.substr(6));
            delays_by_scene[scene] += std::stoi(event.substr(6));
        }
        if (event.starts_with("cue ")) {
            // A cue event names only its file, so the length has to be read from the build's copy
            // of the sound.
            const auto file = fs::path(LAVOREL_BINARY_DIR) / "bin" / "data" / event.substr(4);
            const auto length = platform::headless::wav_duration_ms(file);
            EXPECT_GT(length, 0) << file;
            cues += length;
        }
    }
    // Key waits take no time on the virtual clock: the whole run is its delays and its cues.
    EXPECT_EQ(run.times_ms.back(), delays + cues);
    // A run that logged neither delays nor cues would satisfy the sum above as 0 = 0.
    EXPECT_GT(delays, 0);
    std::printf("nominal time of the lesson (its delays): %lld ms; sound cues %lld ms\n",
                static_cast<long long>(delays), static_cast<long long>(cues));
    for (const auto& [name, ms] : delays_by_scene)
        std::printf("  %-26s %6lld ms\n", name.c_str(), static_cast<long long>(ms));
    testing::Test::RecordProperty("nominal_ms", std::to_string(delays));
    testing::Test::RecordProperty("cue_ms", std::to_string(cues));
}

// Each case first runs the whole script to locate the wait, then replays the script cut off at
// that wait with ESC as its last key.
TEST_F(FullLesson, EscEndsTheLessonAtEveryKindOfWaitWithItsStatus) {
    // ESC given at the n-th key wait of a scene (counting from 0), after the keys
    // of `script` up to that wait.
    const struct {
        const char* wait;
        const char* script;
        // The event from which waits are counted. The count does not stop at the next scene, which
        // is how the retake case gets from offer_retry to a question.
        const char* scene;
        int wait_number;
        // Breaking off the lesson gives 1. At the retake offer the lesson is already complete, so
        // ESC there ends it normally with 0.
        int status;
        std::vector<std::string> after_esc;  // the events after "key 27", texts left out
    } cases[] = {
        {"title", "all_right.keys", "scene title_screen", 0, 1, {"graphics close", "exit 1"}},
        {"continue prompt", "all_right.keys", "scene show_explorer_intro", 0, 1, {"graphics close", "exit 1"}},
        {"picture's prompt", "all_right.keys", "scene show_four_ships", 0, 1, {"graphics close", "exit 1"}},
        {"question", "all_right.keys", "scene ask_question 3", 0, 1, {"delay 2000", "graphics close", "exit 1"}},
        {"prompt after a wrong answer", "all_wrong.keys", "scene ask_question 1", 1, 1, {"graphics close", "exit 1"}},
        {"trade's closing prompt", "all_right.keys", "scene show_trading_intro", 1, 1, {"graphics close", "exit 1"}},
        {"trade's pelts", "mixed.keys", "scene show_trading_return", 2, 1, {"graphics close", "exit 1"}},
        {"retake offer", "all_right.keys", "scene offer_retry", 0, 0, {"graphics close", "exit 0"}},
        {"retake's question", "retake.keys", "scene offer_retry", 3, 1, {"delay 2000", "graphics close", "exit 1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wait);
        const std::string base = lesson_test::load_script(c.script);
        const LessonRun whole = lesson_test::run_in_process(base);
        std::size_t at = lesson_test::find_event(whole, c.scene);
        ASSERT_NE(at, std::string::npos);
        // The first search starts just past the scene event and each later one just past the wait
        // before it, so wait_number 1 takes two searches and lands on the second wait.
        for (int n = 0; n <= c.wait_number; ++n) at = lesson_test::find_event(whole, "wait key", at + 1);
        ASSERT_NE(at, std::string::npos);
        auto keys = lesson_test::parse_keys(base);
        // keys_used at the wait counts the keys taken before it. Resizing to that count drops the
        // key that answered the wait and everything after it, so the ESC added next is what the
        // wait reads.
        keys.resize(whole.keys_used[at]);
        keys.push_back(27);

        // Both ways of running take script text, so the key codes have to be turned back into it.
        const LessonRun run = run_both_ways(lesson_test::script_for(keys));
        EXPECT_EQ(run.status, c.status);
        const auto esc = lesson_test::find_event(run, "key 27");
        ASSERT_NE(esc, std::string::npos);
        // The lesson went as far as the wait, and no further.
        EXPECT_EQ(std::vector(run.events.begin(), run.events.begin() + esc),
                  std::vector(whole.events.begin(), whole.events.begin() + esc));
        EXPECT_EQ(run.events[esc - 1], "wait key");
        std::vector<std::string> after;
        // Texts are skipped because ESC at a question also draws the score, which
        // EscAtAQuestionShowsTheScoreSoFar checks.
        for (auto i = esc + 1; i < run.events.size(); ++i)
            if (!run.events[i].starts_with("text ")) after.push_back(run.events[i]);
        EXPECT_EQ(after, c.after_esc);
    }
}

TEST_F(FullLesson, EscAtAQuestionShowsTheScoreSoFar) {
    // Three right answers, then ESC at question 4.
    auto keys = lesson_test::parse_keys(lesson_test::load_script("all_right.keys"));
    const LessonRun whole = lesson_test::run_in_process(lesson_test::script_for(keys));
    // The inner search finds the fourth question, numbered 3, and the outer one its first wait, by
    // which time three answers have been given.
    const auto question =
        lesson_test::find_event(whole, "wait key", lesson_test::find_event(whole, "scene ask_question 3"));
    keys.resize(whole.keys_used[question]);
    keys.push_back(27);
    const LessonRun run = lesson_test::run_in_process(lesson_test::script_for(keys));
    const auto shown = texts(run);
    ASSERT_GE(shown.size(), 2u);
    EXPECT_THAT(std::vector(shown.end() - 2, shown.end()), ElementsAre("SCORE = 2", "SCORE = 3"));
}

TEST_F(FullLesson, TheRetakeAsksAllFifteenAgainWithFreshCountsAndNoSecondOffer) {
    const LessonRun run = run_both_ways(lesson_test::load_script("retake.keys"));
    ASSERT_EQ(run.status, 0);
    const auto offer = lesson_test::find_event(run, "scene offer_retry");
    ASSERT_NE(offer, std::string::npos);
    LessonRun retake;
    // Only the events are copied. The times, palettes, key counts and log lines stay empty, so
    // this run suits only helpers that read events, such as events_starting and texts. The + 1
    // leaves out the offer's own scene event.
    retake.events.assign(run.events.begin() + offer + 1, run.events.end());
    std::vector<std::string> questions;
    for (int i = 0; i < 15; ++i) questions.push_back("scene ask_question " + std::to_string(i));
    EXPECT_EQ(lesson_test::events_starting(retake, "scene "), questions);

    const auto shown = texts(retake);
    // The offer draws its text after its scene event, so the one match is the first offer and a
    // second would make the count 2.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "Want to try the quiz again? (Y or N)"), 1);
    // The first results count the lesson's answers, the second only the retake's,
    // which ends after 2 seconds on its results with no key wait.
    EXPECT_EQ(shown.front(), "YOU GOT 15 QUESTIONS CORRECT.");
    EXPECT_THAT(std::vector(retake.events.end() - 3, retake.events.end()),
                ElementsAre("delay 2000", "graphics close", "exit 0"));
    // The retake's first right answer scores 1 again.
    const auto first_score = std::find(shown.begin(), shown.end(), "SCORE = 0");
    // The list begins after the lesson's own questions, so this SCORE = 0 belongs to the retake
    // and shows that the count of 15 was not carried over.
    ASSERT_NE(first_score, shown.end());
    EXPECT_EQ(first_score[1], "SCORE = 1");
}

TEST_F(FullLesson, DecliningTheRetakeEndsAtOnce) {
    auto keys = lesson_test::parse_keys(lesson_test::load_script("all_right.keys"));
    for (const int decline : {'n', 'N', 'x', ' '}) {
        // The script's last key answers the retake offer, so replacing it leaves the rest of the
        // lesson unchanged.
        keys.back() = decline;
        const LessonRun run = lesson_test::run_in_process(lesson_test::script_for(keys));
        EXPECT_EQ(run.status, 0) << decline;
        ASSERT_GE(run.events.size(), 3u);
        // The key event holds the decimal code, 110 for n. The close must follow it directly, with
        // no delay, wait or text between.
        EXPECT_THAT(std::vector(run.events.end() - 3, run.events.end()),
                    ElementsAre("key " + std::to_string(decline), "graphics close", "exit 0"));
    }
}

TEST_F(FullLesson, TheSecondTradeStartsFromWhatTheFirstLeft) {
    const LessonRun run = lesson_test::run_in_process(lesson_test::load_script("mixed.keys"));
    const auto shown = texts(run);
    // Whole texts are compared, spaces included, so the column layout of a stock line counts too.
    const auto count = [&](const std::string& text) { return std::count(shown.begin(), shown.end(), text); };
    EXPECT_EQ(count("YOU NOW OWN 15 BEAVER PELTS."), 1);
    EXPECT_EQ(count("YOU NOW OWN 120 BEAVER PELTS."), 1);
    // The upper limit is part of the matched text, so a prompt offering any number of axes other
    // than 0-15 would not be counted.
    EXPECT_EQ(count("NO. of AXES you will trade.(0-15)"), 1);
    EXPECT_EQ(count("Amt.of WHISKEY you will trade.(0-19"), 1);
    EXPECT_EQ(count("BLANKETS          20              0"), 1) << "every good traded by the end";
}

}  // namespace
