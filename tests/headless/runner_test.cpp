// lavorel-headless end to end: its exit statuses, messages, log and snapshots, run as a program.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/files.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

// The path starts at the build folder, because each run has a scratch folder as its current
// directory and a relative path would not lead to the program.
const fs::path runner = fs::path(LAVOREL_BINARY_DIR) / "bin" / "lavorel-headless";

struct Outcome {
    // -1 is none of the statuses these tests expect, so an outcome never filled in cannot pass for
    // a real one.
    int status = -1;
    std::string out;
    std::string err;
};

// Each test runs the program in a folder of its own, so files it looks for
// or writes in the current directory stay there.
class Runner : public test_support::ScratchFolderTest {
protected:
    // Starts the runner with these arguments (no shell in between) and waits for it.
    Outcome run(std::vector<std::string> args) {
        // Both streams go to files in the scratch folder, beside whatever the run writes there; a
        // later run in the same test uses the same two names.
        const auto out_file = folder_ / "stdout.txt";
        const auto err_file = folder_ / "stderr.txt";
        // The program's own path goes first, as argument zero. The list was taken by value, so the
        // caller's stays as it was.
        args.insert(args.begin(), runner.string());
        Outcome result;
        result.status = test_support::run_child(
                            args, test_support::ChildOptions().in(folder_).output_to(out_file).errors_to(err_file))
                            .status;
        // The child has ended by now, so both files are complete when read.
        result.out = test_support::read_text(out_file);
        result.err = test_support::read_text(err_file);
        return result;
    }
};

TEST_F(Runner, EscAtTheTitleEndsWithStatusOneAndALogOfTheRun) {
    const auto result = run({"--keys", "\\e", "--log", "run.log"});
    EXPECT_EQ(result.status, 1) << result.err;
    const std::string log = test_support::read_text(folder_ / "run.log");
    EXPECT_THAT(log, testing::StartsWith("0 graphics open\n0 scene title_screen\n"));
    // 27 is the code for ESC. Waiting costs no virtual time, so the wait and the key both stand at
    // 0.
    EXPECT_THAT(log, HasSubstr("\n0 wait key\n0 key 27\n"));
    EXPECT_THAT(log, testing::EndsWith(" exit 1\n"));
    // ESC must end the run at the title, before the next scene is entered.
    EXPECT_THAT(log, testing::Not(HasSubstr("show_explorer_intro")));
}

TEST_F(Runner, AnExhaustedScriptEndsWithStatusThreeAndNamesWhereItStopped) {
    // The single key gets past the title, so the script runs out in the scene after it, and the
    // message must name that scene, not the title.
    const auto result = run({"--keys", "x", "--log", "run.log"});
    EXPECT_EQ(result.status, 3);
    EXPECT_THAT(result.err, HasSubstr("key script ran out in scene show_explorer_intro"));
    EXPECT_THAT(result.err, HasSubstr("waiting for a key"));
    // The log is completed on this way out too, with the status as its last event.
    EXPECT_THAT(test_support::read_text(folder_ / "run.log"), testing::EndsWith(" exit 3\n"));
}

TEST_F(Runner, SnapshotsAreNumberedAfterTheSceneAtEveryKeyWaitAndAtTheEnd) {
    const auto result = run({"--keys", "x\\e", "--shots", "shots"});
    EXPECT_EQ(result.status, 1) << result.err;
    std::vector<std::string> names;
    // A directory is listed in no fixed order, hence the sort. The numbers are padded with zeros,
    // so sorting by name is sorting by time.
    for (const auto& entry : fs::directory_iterator(folder_ / "shots")) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    // At least three: the wait at the title, the wait in the next scene and the end. An assertion
    // that stops the test is needed here, since front() and back() below must not be called on an
    // empty list.
    ASSERT_GE(names.size(), 3u);
    EXPECT_EQ(names.front(), "0001-title_screen.png");
    EXPECT_THAT(names, testing::Contains(testing::MatchesRegex("000[2-9]-show_explorer_intro\\.png")));
    EXPECT_THAT(names.back(), testing::MatchesRegex("[0-9]{4}-show_explorer_intro\\.png"));
}

TEST_F(Runner, OneSceneRunsByName) {
    // A scene run by name starts the log with the scene itself, without the "graphics open" of a
    // full run, and returning from it is the normal end, status 0.
    const auto result = run({"--scene", "title_screen", "--keys", "x", "--log", "run.log"});
    EXPECT_EQ(result.status, 0) << result.err;
    const std::string log = test_support::read_text(folder_ / "run.log");
    EXPECT_THAT(log, testing::StartsWith("0 scene title_screen\n"));
    EXPECT_THAT(log, testing::EndsWith(" exit 0\n"));
}

TEST_F(Runner, AKeyFileIsReadInTheCommentedFormat) {
    // Three keys are meant: x is 120, the dot stands for a blank, 32, and the escape gives 27.
    std::ofstream(folder_ / "keys.txt") << "x   # the title\n. # the explorer\n\\e\n";
    const auto result = run({"--keys-file", "keys.txt", "--log", "run.log"});
    EXPECT_EQ(result.status, 1) << result.err;
    const std::string log = test_support::read_text(folder_ / "run.log");
    EXPECT_THAT(log, HasSubstr(" key 120\n"));
    EXPECT_THAT(log, HasSubstr(" key 32\n"));
    EXPECT_THAT(log, HasSubstr(" key 27\n"));
    // These would be in the log if the layout or a comment were taken as keys: the line break,
    // '#', the dot itself and 't', the first letter of "the".
    for (const char* typed : {" key 10\n", " key 35\n", " key 46\n", " key 116\n"}) {
        EXPECT_THAT(log, testing::Not(HasSubstr(typed)));
    }
}

// The lesson's own script, read as the runner reads any key file: every
// answer right, 160,455 virtual milliseconds, the normal end.
TEST_F(Runner, TheAllRightScriptRunsTheWholeLessonToItsNormalEnd) {
    // The path is absolute because the runner works in the scratch folder, not in the source tree.
    const fs::path script = fs::path(LAVOREL_SOURCE_DIR) / "tests/lesson/scripts/all_right.keys";
    const auto result = run({"--lang", "en", "--keys-file", script.string(), "--log", "run.log"});
    EXPECT_EQ(result.status, 0) << result.err;
    // The clock is virtual, so the time is the same on a slow or a fast machine. A change to any
    // delay or sound length along the way shifts it, and this number must then follow.
    EXPECT_THAT(test_support::read_text(folder_ / "run.log"),
                testing::EndsWith("\n160455 graphics close\n160455 exit 0\n"));
}

TEST_F(Runner, BlanksTypedBeforeATradeEntryNeverLockIt) {
    // One key for the prompt, 25 blanks before the first entry, then the six entries.
    const std::string keys = " " + std::string(25, ' ') + "5\\n7\\n0\\n0\\n0\\n0\\n0\\n  ";
    // The keys go in on the command line because blanks count as keys there; in a key file they
    // would be mere layout and never reach the entry.
    const auto result = run({"--scene", "show_trading_intro", "--keys", keys, "--log", "run.log"});
    EXPECT_EQ(result.status, 0) << result.err;
    const std::string log = test_support::read_text(folder_ / "run.log");
    // The entry is logged as "5" alone: the 25 blanks typed ahead neither fill it up nor end up in
    // it.
    EXPECT_THAT(log, HasSubstr(" line \"5\"\n"));
    EXPECT_THAT(log, HasSubstr(" line \"7\"\n"));
    EXPECT_THAT(log, testing::EndsWith(" exit 0\n"));
}

TEST_F(Runner, BadUsageIsStatus64BeforeAnythingRuns) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // Every case names a log file, so that its absence afterwards shows the refusal came before
    // the log was opened.
    const Case cases[] = {
        {{"--keys", "{F11}", "--log", "run.log"}, "unknown key {F11}"},
        {{"--keys", "ab\\", "--log", "run.log"}, "lone backslash"},
        {{"--scene", "show_nowhere", "--log", "run.log"}, "unknown scene show_nowhere"},
        {{"--keys", "x", "--keys-file", "k.txt", "--log", "run.log"}, "not both"},
        {{"--keys-file", "missing.txt", "--log", "run.log"}, "missing.txt"},
        // A folder opens as a stream that reads nothing, which would be an empty script.
        {{"--keys-file", ".", "--log", "run.log"}, "cannot read the key file .: a folder, not a file"},
        {{"--keys-file", "/dev/null", "--log", "run.log"}, "/dev/null: not a regular file"},
        {{"--speed", "9", "--log", "run.log"}, "unknown option --speed"},
        {{"--log", "run.log", "--scene"}, "--scene needs a value"},
        {{"--log", "run.log", "--log", "other.log"}, "--log given twice"},
    };
    for (const auto& c : cases) {
        const auto result = run(c.args);
        EXPECT_EQ(result.status, 64) << c.message;
        // The message is checked as well as the status, since all the cases share 64 and one could
        // be refused for another's reason.
        EXPECT_THAT(result.err, HasSubstr(c.message));
        EXPECT_FALSE(fs::exists(folder_ / "run.log")) << c.message;
    }
}

TEST_F(Runner, ResultsThatCannotBeWrittenAreStatus73) {
    std::ofstream(folder_ / "a_file") << "x";
    fs::create_directories(folder_ / "a_folder");
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // The first four fail while the outputs are being set up. /dev/full opens normally and refuses
    // the data, so its error can come only when buffered output is really written; a check at
    // opening alone would miss it.
    const Case cases[] = {
        {{"--keys", "\\e", "--log", "no_folder/run.log"}, "cannot write the log file no_folder/run.log"},
        {{"--keys", "\\e", "--log", "a_folder"}, "cannot write the log file a_folder"},
        {{"--keys", "\\e", "--shots", "a_file"}, "cannot make the shots folder a_file"},
        // The folder itself may be made, missing parents are an error.
        {{"--keys", "\\e", "--shots", "no/such/shots"},
         "cannot make the shots folder no/such/shots: No such file or directory"},
        // Opens, but every write fails: found when the run finishes.
        {{"--scene", "title_screen", "--keys", "x", "--log", "/dev/full"}, "cannot write the log file /dev/full"},
    };
    for (const auto& c : cases) {
        const auto result = run(c.args);
        EXPECT_EQ(result.status, 73) << c.message;
        EXPECT_THAT(result.err, HasSubstr(c.message));
    }
    // A refused folder must leave the file that holds its name untouched.
    EXPECT_EQ(test_support::read_text(folder_ / "a_file"), "x");
    // Not even the first missing parent may be left behind.
    EXPECT_FALSE(fs::exists(folder_ / "no"));
}

TEST_F(Runner, AnyQuestionRunsOnItsOwn) {
    // 'a' is a wrong answer here, as the "Answer is - c" below shows, and the blank after it is
    // there for a further wait. A wrong answer still counts as a normal end, status 0.
    const auto result =
        run({"--lang", "en", "--scene", "ask_question", "--question", "8", "--keys", "a ", "--log", "run.log"});
    EXPECT_EQ(result.status, 0) << result.err;
    const std::string log = test_support::read_text(folder_ / "run.log");
    EXPECT_THAT(log, testing::StartsWith("0 scene ask_question 8\n"));
    // The text has no closing quote, so only the start of the question is compared.
    EXPECT_THAT(log, HasSubstr(" text 0 200 15 2 6 \"How long did it take in the 1600's to travel"));
    EXPECT_THAT(log, HasSubstr(" text 150 270 15 0 2 \"Answer is - c\"\n"));

    // Alone, --question means the question routine.
    const auto alone = run({"--lang", "en", "--question", "14", "--keys", "c", "--log", "last.log"});
    // Status 0 also shows that the one key was enough: a script that ran out would have ended with
    // 3.
    EXPECT_EQ(alone.status, 0) << alone.err;
    EXPECT_THAT(test_support::read_text(folder_ / "last.log"), testing::StartsWith("0 scene ask_question 14\n"));
}

TEST_F(Runner, AQuestionOutOfRangeIsABadCommandLine) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // The whole value has to be a number, so "3x" is refused rather than read as 3, and an empty
    // value is not taken as 0. The long one is 15 behind twenty zeros: it is out of range whatever
    // its length, and the message repeats it as typed.
    const Case cases[] = {
        {{"--scene", "ask_question", "--question", "15"}, "from 0 to 14, not 15"},
        {{"--scene", "ask_question", "--question", "-1"}, "from 0 to 14, not -1"},
        {{"--scene", "ask_question", "--question", "3x"}, "not 3x"},
        {{"--scene", "ask_question", "--question", ""}, "from 0 to 14, not "},
        {{"--scene", "ask_question", "--question", "0000000000000000000015"}, "not 0000000000000000000015"},
        {{"--scene", "show_griffon", "--question", "3"}, "--question goes with --scene ask_question"},
    };
    for (const auto& c : cases) {
        // The cases are constant, so the options common to them all are added to a copy.
        auto args = c.args;
        args.insert(args.end(), {"--keys", "b", "--log", "run.log"});
        const auto result = run(args);
        EXPECT_EQ(result.status, 64) << c.message;
        EXPECT_THAT(result.err, HasSubstr(c.message));
        // A bad question number is found before the log file is made, as with the other command
        // line errors.
        EXPECT_FALSE(fs::exists(folder_ / "run.log")) << c.message;
    }
}

TEST_F(Runner, NumbersAreDecimalWithLeadingZerosTaken) {
    // "00" must mean question 0, not a missing value, and "007" question 7.
    for (const auto& [question, event] :
         {std::pair{"007", "0 scene ask_question 7\n"}, std::pair{"00", "0 scene ask_question 0\n"}}) {
        const auto result = run({"--question", question, "--keys", "a ", "--log", "run.log"});
        EXPECT_EQ(result.status, 0) << question << ": " << result.err;
        // Both passes write the same run.log. The second finds its own scene at the start, so a
        // run replaces an old log instead of adding to it.
        EXPECT_THAT(test_support::read_text(folder_ / "run.log"), testing::StartsWith(event));
    }
}

// Both programs take their options by one rule, and show a value from outside
// cut short, with its control characters escaped.
TEST_F(Runner, BothProgramsRefuseRepeatsAndEchoValuesCutAndEscaped) {
    const fs::path window = fs::path(LAVOREL_BINARY_DIR) / "bin" / "lavorel";
    // 205 characters in all. The message shows the first 60, "show_" and 55 of the z's, and then
    // three dots.
    const std::string long_name = "show_" + std::string(200, 'z');
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[] = {
        {{"--scene", "title_screen", "--scene", "show_griffon"}, "--scene given twice"},
        {{"--lang", "en", "--lang", "fr"}, "--lang given twice"},
        {{"--read-aloud", "--read-aloud"}, "--read-aloud given twice"},
        {{"--lang", "\x1b]0;x\x07"}, "unknown language \\x1B]0;x\\x07 (en or fr)"},
        {{"--scene", long_name}, "unknown scene show_" + std::string(55, 'z') + "..."},
        {{"--\x1b[2J"}, "unknown option --\\x1B[2J"},
    };
    // The same cases go to both programs, so a change to the options or messages of one has to be
    // made in the other as well.
    for (const fs::path& program : {runner, window}) {
        for (const auto& c : cases) {
            auto args = c.args;
            args.insert(args.begin(), program.string());
            const auto out = folder_ / "out.txt";
            const auto err = folder_ / "err.txt";
            const auto ended =
                test_support::run_child(args, test_support::ChildOptions().in(folder_).output_to(out).errors_to(err));
            const std::string errors = test_support::read_text(err);
            EXPECT_EQ(ended.status, 64) << program.filename() << " " << c.message;
            EXPECT_THAT(errors, HasSubstr(c.message)) << program.filename();
            // The escape character must appear only in its written form, \x1B; a raw one would be
            // acted on by the terminal that shows the message.
            EXPECT_EQ(errors.find('\x1b'), std::string::npos) << program.filename() << " " << c.message;
            // 56 z's in a row would mean that the name was cut too late, or was also printed whole
            // somewhere else.
            EXPECT_EQ(errors.find(std::string(56, 'z')), std::string::npos) << program.filename();
        }
        // Help is no error: it ends with 0, where a refused option ends with 64.
        const auto help = test_support::run_child({program.string(), "--help"},
                                                  test_support::ChildOptions().in(folder_).output_to(folder_ / "h"));
        EXPECT_EQ(help.status, 0) << program.filename();
    }
}

TEST_F(Runner, HelpPrintsTheUsage) {
    const auto result = run({"--help"});
    EXPECT_EQ(result.status, 0);
    EXPECT_THAT(result.out, HasSubstr("usage: lavorel-headless [--scene NAME]"));
    EXPECT_THAT(result.out, HasSubstr("--keys-file FILE"));
    // Every status the runner can end with.
    for (const char* status : {"0 normal end", "1 ESC", "2 a missing or damaged picture", "3 the key",
                               "12 out of memory", "64 a bad command line", "70 an internal error", "73 a log"}) {
        // Each fragment joins the number to its first words, so a bare digit elsewhere in the
        // text, such as the 1 in 12, cannot satisfy the check. A new exit status needs a line in
        // the usage and an entry here.
        EXPECT_THAT(result.out, HasSubstr(status));
    }
}

}  // namespace
