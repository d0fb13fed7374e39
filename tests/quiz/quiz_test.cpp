// Tests of the quiz: the answer keys, CORRECT and the score line, the blinking WRONG, ESC, results and the retake.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "lesson/lesson.h"
#include "tests/quiz/start_quiz.h"
#include "tests/support/scripted_backend.h"
#include "quiz/quiz.h"

namespace {

using test_support::Session;

// The quotes are part of the value, as the session's log writes a drawn text between quotes; the
// expected events are put together by appending this to the position and style.
const std::string prompt_text = "\"Press any key to continue or ESC to exit.\"";

using quiz_test::start_quiz_at;

// find_events() matches the beginning of an event, so the whole event is compared afterwards. What
// it returns has no time in front, unlike the lines of events(), which begin with their
// milliseconds.
bool has_event(const Session& session, const std::string& event) {
    const auto events = session.find_events(event);
    return std::find(events.begin(), events.end(), event) != events.end();
}

// Counts whole events, since a prefix would take in too much: `delay 50` is also the beginning of
// `delay 500`.
int count_events(const Session& session, const std::string& event) {
    const auto events = session.find_events(event);
    return static_cast<int>(std::count(events.begin(), events.end(), event));
}

// Call it only after a run has logged something: it reads the last event without checking that
// there is one. A run ends with its exit event, so this is the time the whole run took on the
// session's clock.
std::int64_t last_event_ms(const Session& session) { return test_support::split_event(session.events().back())->ms; }

TEST(QuizTable, HoldsFifteenQuestionsWithTheirLetters) {
    std::string letters;
    for (const auto& question : quiz_questions) {
        letters += question.letter;
        EXPECT_LE(std::strlen(question.question), 68u) << question.question;
        EXPECT_LE(std::strlen(question.answers), 68u) << question.question;
        // The right letter is one of the four the answers line offers.
        EXPECT_NE(std::strstr(question.answers, (std::string("(") + question.letter + ")").c_str()), nullptr)
            << question.question;
        EXPECT_NE(std::strstr(question.answers, "(d)"), nullptr) << question.question;
    }
    // Other tests lean on this key. Index 0 is b, index 3 is a, index 8 and index 14 are c, and
    // the letter a is right three times, at 3, 10 and 13, which is where the retake's score of 3
    // comes from. Changing a letter means changing those cases too.
    EXPECT_EQ(letters, "bcbacbdccdacbac");
    EXPECT_STREQ(quiz_questions[8].answers, "Many (a)hours (b)days (c)weeks (d)years");
    EXPECT_STREQ(quiz_questions[9].answers, quiz_questions[10].answers);
}

struct AnswerCase {
    const char* name;
    int index;
    const char* keys;
    // The run's status: 1 when ESC leaves the quiz, 0 when the question ends in the ordinary way.
    int status;
    int correct;
    int tried;
    std::vector<std::string> shown;      // text events that must appear
    // A position alone, such as `text 50 270`, is enough here and rules out whatever might be
    // drawn there, in any colour.
    std::vector<std::string> not_shown;  // prefixes of text events that must not
};

// GoogleTest finds this function by the type's namespace and uses it in its messages; without it a
// failing case would be shown as raw bytes.
void PrintTo(const AnswerCase& c, std::ostream* out) { *out << c.name; }

class AskQuestion : public ::testing::TestWithParam<AnswerCase> {};

// The position in the quiz is set before the session begins, and the counts are read after the
// run. The expected counts are those of a quiz with no answer given yet, plus the one question
// asked.
TEST_P(AskQuestion, TakesTheAnswerAndShowsItsOutcome) {
    const auto& c = GetParam();
    start_quiz_at(c.index);
    Session session(c.keys);
    EXPECT_EQ(run_single_routine(ask_question), c.status);
    EXPECT_EQ(correct_count, c.correct);
    EXPECT_EQ(tried_count, c.tried);
    for (const auto& text : c.shown) EXPECT_TRUE(has_event(session, text)) << text;
    for (const auto& prefix : c.not_shown) EXPECT_TRUE(session.find_events(prefix).empty()) << prefix;
}

// The places tell the outcomes apart: CORRECT is drawn at 200 270, WRONG at 50 270, the score at
// 480 25 and the prompt at 160 460. A right answer needs one key, a wrong one a second key for the
// prompt. Dropped keys count as no try: `Bb` ends with 1 of 1. ESC instead of an answer leaves 0
// tried and shows the score; ESC at the prompt comes after the wrong answer was counted, so 1 is
// tried and no score is drawn.
INSTANTIATE_TEST_SUITE_P(
    Cases, AskQuestion,
    ::testing::Values(
        AnswerCase{"UpperCaseIsDroppedThenLowerCaseCounts",
                   0,
                   "Bb",
                   0,
                   1,
                   1,
                   {"text 200 270 14 0 4 \"CORRECT\""},
                   {"text 50 270"}},
        AnswerCase{
            "OtherKeysAreDropped", 0, "xZ1\\n{F1}b", 0, 1, 1, {"text 200 270 14 0 4 \"CORRECT\""}, {"text 50 270"}},
        AnswerCase{
            "CorrectShowsTheNewScoreInLightBlue",
            0,
            "b",
            0,
            1,
            1,
            {"text 170 0 15 2 7 \"PRESS ESC key TO QUIT\"", "text 0 200 15 2 6 \"What was La Vorel's nationality?\"",
             "text 0 230 15 2 6 \"(a)English (b)French (c)German (d)Spanish\"", "text 480 25 0 2 7 \"SCORE = 0\"",
             "text 480 25 9 2 7 \"SCORE = 1\"", "text 200 270 14 0 4 \"CORRECT\""},
            {"text 160 460"}},
        AnswerCase{"WrongAtIndexEightShowsTheLetterAndThePrompt",
                   8,
                   "a ",
                   0,
                   0,
                   1,
                   {"text 50 270 12 0 2 \"WRONG\"", "text 150 270 15 0 2 \"Answer is - c\"",
                    "text 160 460 15 2 5 " + prompt_text},
                   {"text 480 25", "text 200 270"}},
        AnswerCase{"EscAsFirstAnswerShowsScoreZeroAndLeaves",
                   0,
                   "\\e",
                   1,
                   0,
                   0,
                   {"text 480 25 9 2 7 \"SCORE = 0\""},
                   {"text 200 270", "text 50 270"}},
        AnswerCase{"EscAtThePromptAfterAWrongAnswerLeaves",
                   3,
                   "b\\e",
                   1,
                   0,
                   1,
                   {"text 150 270 15 0 2 \"Answer is - a\""},
                   {"text 480 25"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The times are the session's own, so they can be compared exactly. The single key wait is the one
// for the answer; the two seconds after CORRECT pass without another.
TEST(AskQuestionTiming, CorrectGoesOnWithoutAKeyAfterTwoSeconds) {
    reset_quiz();
    Session session("b");
    ASSERT_EQ(run_single_routine(ask_question), 0);
    EXPECT_EQ(session.find_events("wait key").size(), 1u);
    EXPECT_EQ(session.first_event_ms("text 200 270"), 0);
    EXPECT_EQ(last_event_ms(session), 2000);
    // z is none of the four letters, so the answer just taken does not stay behind once the
    // question is over.
    EXPECT_EQ(answer_choice, 'z');
}

// The word is drawn eight times in colour 12 and, between those, seven times in colour 0 to erase
// it. Each drawing is followed by a delay of 50, so 8 + 7 = 15 delays make the 750 milliseconds
// after which the right letter appears. The question at index 8 has the answer c, which makes a
// wrong.
TEST(AskQuestionTiming, WrongBlinksEightTimesInSevenHundredFiftyMilliseconds) {
    start_quiz_at(8);
    Session session("a ");
    ASSERT_EQ(run_single_routine(ask_question), 0);
    EXPECT_EQ(count_events(session, "text 50 270 12 0 2 \"WRONG\""), 8);
    EXPECT_EQ(count_events(session, "text 50 270 0 0 2 \"WRONG\""), 7);
    EXPECT_EQ(count_events(session, "delay 50"), 15);
    EXPECT_EQ(session.first_event_ms("text 150 270"), 750);
    // The last WRONG is shown, not erased, when the answer's letter comes.
    const auto texts = session.find_events("text ");
    const auto answer = std::find(texts.begin(), texts.end(), "text 150 270 15 0 2 \"Answer is - c\"");
    // Both bounds are asserted before the step back below: `answer - 1` has no element to point to
    // if the line came first, and `answer` is no event at all if it was not found.
    ASSERT_NE(answer, texts.begin());
    ASSERT_NE(answer, texts.end());
    EXPECT_EQ(*(answer - 1), "text 50 270 12 0 2 \"WRONG\"");
}

TEST(AskQuestionTiming, EscShowsTheScoreForTwoSecondsThenCloses) {
    reset_quiz();
    Session session("\\e");
    ASSERT_EQ(run_single_routine(ask_question), 1);
    EXPECT_EQ(session.first_event_ms("text 480 25 9"), 0);
    EXPECT_EQ(session.first_event_ms("graphics close"), 2000);
    // A line of events() carries its time, so this one comparison checks the moment, the kind of
    // the last event and the status.
    EXPECT_EQ(session.events().back(), "2000 exit 1");
}

struct ResultsCase {
    int correct;
    int tried;
    // All the texts the screen draws, in order: the comparison is of the full list, so an
    // additional line fails as well as a missing one.
    std::vector<std::string> lines;
};

void PrintTo(const ResultsCase& c, std::ostream* out) { *out << c.correct << " of " << c.tried; }

class ShowResults : public ::testing::TestWithParam<ResultsCase> {};

// The counts are set directly, without asking a question, so pairs the quiz would reach only after
// many answers can be tried at once.
TEST_P(ShowResults, CountsAndTruncatedPercentage) {
    const auto& c = GetParam();
    Session session;
    correct_count = static_cast<std::int16_t>(c.correct);
    tried_count = static_cast<std::int16_t>(c.tried);
    ASSERT_EQ(run_single_routine(show_results), 0);
    EXPECT_EQ(session.find_events("text "), c.lines);
}

// The percentage is cut, not rounded: 10 of 15 is 66.67 and shows 66, 1 of 15 is 6.67 and shows 6.
// The two counts choose singular or plural separately, as with 1 right of 15 tried and 0 right of
// 1 tried.
INSTANTIATE_TEST_SUITE_P(Cases, ShowResults,
                         ::testing::Values(ResultsCase{15,
                                                       15,
                                                       {"text 100 100 14 0 2 \"YOU GOT 15 QUESTIONS CORRECT.\"",
                                                        "text 140 140 14 0 2 \"YOU TRIED 15 QUESTIONS.\"",
                                                        "text 135 180 14 0 2 \"YOUR PERCENT SCORE IS 100\""}},
                                           ResultsCase{10,
                                                       15,
                                                       {"text 100 100 14 0 2 \"YOU GOT 10 QUESTIONS CORRECT.\"",
                                                        "text 140 140 14 0 2 \"YOU TRIED 15 QUESTIONS.\"",
                                                        "text 135 180 14 0 2 \"YOUR PERCENT SCORE IS 66\""}},
                                           ResultsCase{1,
                                                       15,
                                                       {"text 100 100 14 0 2 \"YOU GOT 1 QUESTION CORRECT.\"",
                                                        "text 140 140 14 0 2 \"YOU TRIED 15 QUESTIONS.\"",
                                                        "text 135 180 14 0 2 \"YOUR PERCENT SCORE IS 6\""}},
                                           ResultsCase{0,
                                                       15,
                                                       {"text 100 100 14 0 2 \"YOU GOT 0 QUESTIONS CORRECT.\"",
                                                        "text 140 140 14 0 2 \"YOU TRIED 15 QUESTIONS.\"",
                                                        "text 135 180 14 0 2 \"YOUR PERCENT SCORE IS 0\""}},
                                           ResultsCase{0,
                                                       1,
                                                       {"text 100 100 14 0 2 \"YOU GOT 0 QUESTIONS CORRECT.\"",
                                                        "text 140 140 14 0 2 \"YOU TRIED 1 QUESTION.\"",
                                                        "text 135 180 14 0 2 \"YOUR PERCENT SCORE IS 0\""}},
                                           // Nothing tried: no percentage, and no division by zero.
                                           ResultsCase{0,
                                                       0,
                                                       {"text 100 100 14 0 2 \"YOU GOT 0 QUESTIONS CORRECT.\"",
                                                        "text 140 140 14 0 2 \"YOU TRIED 0 QUESTIONS.\""}}),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in a case's
                             // name and wants no name twice, so the pair is written as `10Of15`.
                             return std::to_string(info.param.correct) + "Of" + std::to_string(info.param.tried);
                         });

class OfferRetry : public ::testing::TestWithParam<const char*> {};

// Refusing ends at time 0 with no delay and leaves both counts as they were. The status is 0 for
// ESC too, unlike in ask_question, where ESC ends the run with 1.
TEST_P(OfferRetry, AnyKeyButYEndsNormallyWithoutARetake) {
    start_quiz_at(14);
    correct_count = 9;
    tried_count = 15;
    Session session(GetParam());
    EXPECT_EQ(run_single_routine(offer_retry), 0);
    EXPECT_TRUE(has_event(session, "text 40 220 14 0 2 \"Want to try the quiz again? (Y or N)\""));
    EXPECT_TRUE(session.find_events("scene ask_question").empty());
    EXPECT_TRUE(session.find_events("delay").empty());
    EXPECT_EQ(correct_count, 9);
    EXPECT_EQ(tried_count, 15);
    EXPECT_EQ(session.events().back(), "0 exit 0");
}

INSTANTIATE_TEST_SUITE_P(Keys, OfferRetry, ::testing::Values("n", "N", "\\e", " "));

// Every answer 'a', and a key for the prompt after each wrong one: 3 of the 15 are right.
std::string all_a_answers() {
    std::string keys;
    // A right answer goes on by itself, so it must not be followed by a space, which would be left
    // for the next question. The 3 right and 12 wrong answers make 3 + 24 = 27 keys.
    for (const auto& question : quiz_questions) keys += question.letter == 'a' ? "a" : "a ";
    return keys;
}

// The counts start at 12 of 15 so that a retake that added to them would show: it would end at 15
// of 30, not at 3 of 15.
TEST(OfferRetryTaken, CountsOnlyTheRetakesAnswers) {
    for (const char* yes : {"Y", "y"}) {
        start_quiz_at(14);
        correct_count = 12;
        tried_count = 15;
        Session session(yes + all_a_answers());
        EXPECT_EQ(run_single_routine(offer_retry), 0) << yes;
        EXPECT_EQ(correct_count, 3);
        EXPECT_EQ(tried_count, 15);
        const auto questions = session.find_events("scene ask_question");
        ASSERT_EQ(questions.size(), 15u);
        EXPECT_EQ(questions.front(), "scene ask_question 0");
        EXPECT_EQ(questions.back(), "scene ask_question 14");
        const auto texts = session.find_events("text ");
        ASSERT_GE(texts.size(), 3u);
        // The results must be the last three texts of the run, so the offer of another try is not
        // drawn again after a retake. The percentage below is 3 * 100 / 15 = 20.
        EXPECT_EQ(texts[texts.size() - 3], "text 100 100 14 0 2 \"YOU GOT 3 QUESTIONS CORRECT.\"");
        EXPECT_EQ(texts.back(), "text 135 180 14 0 2 \"YOUR PERCENT SCORE IS 20\"");
        // The new results stand for two seconds, with no key wait, then the end.
        const auto results_ms = *session.first_event_ms("text 100 100 14 0 2 \"YOU GOT 3");
        // The results' time was found by the text `YOU GOT 3`, because the first results, 12 of
        // 15, are drawn at the same place before the offer.
        EXPECT_EQ(last_event_ms(session), results_ms + 2000);
        // No key is left over, so the script and the quiz stayed in step: all fifteen questions
        // took their answer, and each wrong one its extra key.
        EXPECT_EQ(session.keys.size(), 0u);
    }
}

}  // namespace
