// The whole lesson for every classroom: what each wait says it takes, and each screen read aloud.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "tests/support/files.h"
#include "tests/support/lesson_harness.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// What a wait of the lesson takes, from where it stands: an answer at a
// question until it is answered, yes or no at the retake offer, digits at a
// trade's entry, any key everywhere else.
std::string takes_at(const std::string& scene, bool answered, bool line) {
    if (line) return "digits";
    if (scene.starts_with("ask_question") && !answered) return "answer";
    if (scene == "offer_retry" && !answered) return "yes-no";
    return "any";
}

TEST(EveryWait, SaysWhatItTakesJustBeforeItInEveryScript) {
    for (const char* name : {"all_right.keys", "all_wrong.keys", "mixed.keys", "retake.keys"}) {
        SCOPED_TRACE(name);
        const auto run = lesson_test::run_in_process(lesson_test::load_script(name));
        EXPECT_EQ(run.status, 0);
        std::string scene;
        bool answered = false;
        std::size_t waits = 0;
        for (std::size_t i = 0; i < run.events.size(); ++i) {
            const std::string& event = run.events[i];
            if (event.starts_with("scene ")) {
                scene = event.substr(6);
                answered = false;
            }
            // A question is answered by a letter a to d; the retake offer by its one key.
            if (event.starts_with("key ") && i >= 2 && run.events[i - 2] == "accepts answer") {
                const int key = std::stoi(event.substr(4));
                answered = key >= 'a' && key <= 'd';
            }
            if (event.starts_with("key ") && i >= 2 && run.events[i - 2] == "accepts yes-no") answered = true;
            if (event != "wait key" && event != "wait line") continue;
            ++waits;
            ASSERT_GE(i, 1u);
            EXPECT_EQ(run.events[i - 1], "accepts " + takes_at(scene, answered, event == "wait line"))
                << "wait " << waits << " in " << scene;
            EXPECT_EQ(run.times_ms[i - 1], run.times_ms[i]);
        }
        EXPECT_EQ(lesson_test::events_starting(run, "accepts ").size(), waits);
    }
}

using ReadAloud = test_support::ScratchFolderTest;

TEST_F(ReadAloud, SaysEachNewScreenAtItsWaitOrPauseAndChangesNothingElse) {
    const auto script = lesson_test::load_script("mixed.keys");
    const auto plain = lesson_test::run_headless_program(script, folder_, {"--lang", "en"});
    const auto aloud = lesson_test::run_headless_program(script, folder_, {"--lang", "en", "--read-aloud"});
    ASSERT_EQ(plain.status, 0);
    ASSERT_EQ(aloud.status, 0);

    // Without its utterances the log is the same to the millisecond: speech takes no time.
    std::vector<std::string> unspoken;
    std::vector<std::string> said;
    for (std::size_t i = 0; i < aloud.log_lines.size(); ++i) {
        const std::string& line = aloud.log_lines[i];
        if (line.find(" speak \"") == std::string::npos) {
            unspoken.push_back(line);
            continue;
        }
        said.push_back(line.substr(line.find('"')));
        // Said as a wait begins, before what it takes, or just before a pause.
        ASSERT_LT(i + 1, aloud.log_lines.size());
        const auto next = aloud.log_lines[i + 1];
        EXPECT_EQ(next.substr(0, next.find(' ')), line.substr(0, line.find(' ')));
        const std::string event = next.substr(next.find(' ') + 1);
        EXPECT_TRUE(event.starts_with("accepts ") || event.starts_with("delay ") || event.starts_with("cue ")) << next;
    }
    EXPECT_EQ(unspoken, plain.log_lines);
    for (const auto& line : plain.log_lines) EXPECT_EQ(line.find(" speak "), std::string::npos);

    ASSERT_GT(said.size(), 60u);
    EXPECT_EQ(said.front(), "\"LA VOREL Press a key to continue or ESC to exit.\"");
    // The typed-out caption is one run of words; a question comes with its answers.
    EXPECT_NE(said[2].find("hard working and HE WAS VERY, VERY UNLUCKY! Press any key"), std::string::npos) << said[2];
    EXPECT_EQ(said[5],
              "\"PRESS ESC key TO QUIT What was La Vorel's nationality? (a)English (b)French (c)German (d)Spanish\"");
    // A question's ignored keys (B and x) leave the screen as it was: it is said once, and
    // then with the right answer's CORRECT and score, before the pause that follows.
    EXPECT_NE(said[6].find("(d)Spanish SCORE = 1 CORRECT"), std::string::npos) << said[6];
    EXPECT_NE(said[7].find("He came to Canada"), std::string::npos) << said[7];
    // A trade's table is said with single blanks; the results with the retake offer.
    bool table = false;
    for (const auto& words : said)
        table = table || words.find("TRADE ITEMS ORIGINAL # NO. ITEMS LEFT AXES 20 20") != std::string::npos;
    EXPECT_TRUE(table);
    EXPECT_EQ(said.back(),
              "\"YOU GOT 10 QUESTIONS CORRECT. YOU TRIED 15 QUESTIONS. YOUR PERCENT SCORE IS 66 Want to try the quiz "
              "again? (Y or N)\"");
}

// The table of what a whole lesson's screens show, one utterance a line after the routine
// that shows it: `ask_question 3 "PRESS ESC key TO QUIT ..."`.
std::vector<std::string> words_table(const char* name) {
    return test_support::read_lines(fs::path(LAVOREL_SOURCE_DIR) / "tests/lesson/words" / name);
}

// Every utterance of a run, after the routine it is said in, as the table has them.
std::vector<std::string> said_in_scenes(const lesson_test::ProgramRun& run) {
    std::vector<std::string> said;
    std::string scene = "start";
    for (const auto& line : run.log_lines) {
        const std::string event = line.substr(line.find(' ') + 1);
        if (event.starts_with("scene ")) scene = event.substr(6);
        if (event.starts_with("speak ")) said.push_back(scene + " " + event.substr(6));
    }
    return said;
}

bool any_contains(const std::vector<std::string>& lines, const std::string& part) {
    for (const auto& line : lines)
        if (line.find(part) != std::string::npos) return true;
    return false;
}

// The words of every wait, and of every pause of 1 s or more, in a whole lesson in each
// language: a right answer's CORRECT with the score before its 2 s pause, the captions of
// the four ships while they stand, black captions on light panels, the words the maps carry,
// typed captions joined by character.
TEST_F(ReadAloud, SaysWhatTheScreenShowsAtEveryWaitAndLongPauseOfAWholeLesson) {
    struct Case {
        const char* language;
        const char* script;
        const char* table;
        std::vector<std::string> must_hold;
    };
    const Case cases[] = {
        {"en",
         "mixed.keys",
         "mixed_en.txt",
         {"SCORE = 1 CORRECT\"", "ONE OF THE SHIPS DEVELOPED A LEAK AND HAD TO RETURN TO FRANCE.\"",
          "LA VOREL CLAIMED THE AREA MARKED WITHIN THE YELLOW RECTANGLE.", "LA VOREL'S LAST SHIP RAN AGROUND HERE.",
          "\"GULF OF MEXICO MISSISSIPPI 400 km", "ONTARIO NORTHERN LAKE MICHIGAN The GRIFFON probably sank at the X.",
          "HE WAS VERY, VERY UNLUCKY!"}},
        {"fr",
         "retake_fr.keys",
         "retake_fr.txt",
         {"SCORE = 1 BRAVO\u00a0!\"", "\"GOLFE DU MEXIQUE MISSISSIPPI 400\u00a0km", "ONTARIO NORD DU LAC MICHIGAN",
          "TRÈS, TRÈS MALCHANCEUX\u00a0!"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        const auto table = words_table(c.table);
        ASSERT_GT(table.size(), 60u);
        for (const auto& part : c.must_hold) EXPECT_TRUE(any_contains(table, part)) << part;
        const auto run = lesson_test::run_headless_program(lesson_test::load_script(c.script), folder_,
                                                           {"--lang", c.language, "--read-aloud"});
        ASSERT_EQ(run.status, 0);
        EXPECT_THAT(said_in_scenes(run), testing::ElementsAreArray(table));
    }
}

}  // namespace
