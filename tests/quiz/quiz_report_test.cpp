// Tests of what the quiz hands a backend for a learning platform: each answered question (its index, the
// letters, its words in the lesson's language, how long it was on the screen) and the results.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "lesson/lesson.h"
#include "i18n/catalogue.h"
#include "quiz/quiz.h"
#include "tests/quiz/start_quiz.h"
#include "tests/support/scripted_backend.h"

namespace {

struct Reported {
    int question;
    char chosen;
    char correct;
    std::string text;
    std::int64_t latency_ms;
    bool operator==(const Reported&) const = default;
};

void PrintTo(const Reported& r, std::ostream* out) {
    *out << r.question << " " << r.chosen << "/" << r.correct << " \"" << r.text << "\" " << r.latency_ms << " ms";
}

// The scripted backend that keeps what the quiz reports; each key wait takes `wait_ms`.
class ReportingBackend final : public test_support::ScriptedBackend {
public:
    explicit ReportingBackend(std::string_view keys, std::int64_t wait_ms = 0) : ScriptedBackend(keys) {
        on_key_wait = [this, wait_ms](const platform::Screen&) { pass_time(static_cast<int>(wait_ms)); };
    }
    void quiz_answered(const platform::QuizAnswer& answer) override {
        answers.push_back(
            {answer.question, answer.chosen, answer.correct, std::string(answer.text), answer.latency_ms});
    }
    void quiz_results(int right, int asked) override { results.emplace_back(right, asked); }

    std::vector<Reported> answers;
    std::vector<std::pair<int, int>> results;
};

using quiz_test::start_quiz_at;

struct ReportCase {
    const char* name;
    const char* language;
    int index;
    const char* keys;
    std::int64_t wait_ms;
    std::vector<Reported> reported;
};

void PrintTo(const ReportCase& c, std::ostream* out) { *out << c.name; }

class QuizReport : public ::testing::TestWithParam<ReportCase> {};

TEST_P(QuizReport, EachAnsweredQuestionOnce) {
    const auto& c = GetParam();
    i18n::set_language(c.language);
    start_quiz_at(c.index);
    ReportingBackend backend(c.keys, c.wait_ms);
    const test_support::InstalledBackend installed(backend);
    run_single_routine(ask_question);
    i18n::set_language("en");
    EXPECT_EQ(backend.answers, c.reported);
    EXPECT_TRUE(backend.results.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QuizReport,
    ::testing::Values(
        ReportCase{"right",
                   "en",
                   1,
                   "c",
                   1500,
                   {{1, 'c', 'c', "La Vorel was head of Ft.Frontenac. What city is there now?", 1500}}},
        ReportCase{"wrong", "en", 0, "a ", 0, {{0, 'a', 'b', "What was La Vorel's nationality?", 0}}},
        // Ignored keys are waits too: the time counts from the question shown to the answer taken.
        ReportCase{"after ignored keys",
                   "en",
                   14,
                   "Bxc",
                   400,
                   {{14, 'c', 'c', "Which was the most valuable fur in the 1600's?", 1200}}},
        ReportCase{"ESC answers nothing", "en", 6, "\\e", 0, {}},
        ReportCase{"in French", "fr", 0, "b", 0, {{0, 'b', 'b', "Quelle était la nationalité de La Vorel\u00a0?", 0}}}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST(QuizReportResults, TheResultsAndTheRetakesAnswersAfterThem) {
    start_quiz_at(14);
    correct_count = 12;
    tried_count = 15;
    // The retake, every answer a: three of fifteen right, and a key after each wrong one.
    std::string keys = "y";
    for (const QuizQuestion& question : quiz_questions) keys += question.letter == 'a' ? "a" : "a ";
    ReportingBackend backend(keys);
    const test_support::InstalledBackend installed(backend);
    ASSERT_EQ(run_single_routine(offer_retry), 0);
    // The first results as the offer shows them, then the retake's.
    EXPECT_EQ(backend.results, (std::vector<std::pair<int, int>>{{12, 15}, {3, 15}}));
    ASSERT_EQ(backend.answers.size(), 15u);
    for (int i = 0; i < 15; ++i) {
        EXPECT_EQ(backend.answers[i].question, i);
        EXPECT_EQ(backend.answers[i].chosen, 'a');
        EXPECT_EQ(backend.answers[i].correct, quiz_questions[i].letter);
        EXPECT_EQ(backend.answers[i].text, quiz_questions[i].question);
    }
}

}  // namespace
