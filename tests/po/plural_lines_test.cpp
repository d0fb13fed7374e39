// The lines with a number, as the lesson draws them in each language: the results' two lines and
// the pelts owned after a trade, for none, one, two and fifteen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "activities/activities.h"
#include "lesson/lesson.h"
#include "i18n/catalogue.h"
#include "tests/support/scripted_backend.h"
#include "quiz/quiz.h"

namespace {

using test_support::Session;

struct PluralCase {
    const char* language;
    int n;
    const char* got;    // the results' first line, n right of n tried
    const char* tried;  // its second line
    const char* pelts;  // the trade's result with n pelts
};

const PluralCase cases[] = {
    {"en", 0, "YOU GOT 0 QUESTIONS CORRECT.", "YOU TRIED 0 QUESTIONS.", "YOU NOW OWN 0 BEAVER PELTS."},
    {"en", 1, "YOU GOT 1 QUESTION CORRECT.", "YOU TRIED 1 QUESTION.", "YOU NOW OWN 1 BEAVER PELTS."},
    {"en", 2, "YOU GOT 2 QUESTIONS CORRECT.", "YOU TRIED 2 QUESTIONS.", "YOU NOW OWN 2 BEAVER PELTS."},
    {"en", 15, "YOU GOT 15 QUESTIONS CORRECT.", "YOU TRIED 15 QUESTIONS.", "YOU NOW OWN 15 BEAVER PELTS."},
    {"fr", 0, "Vous avez 0 bonne réponse", "sur 0 question.", "VOUS AVEZ MAINTENANT 0 PEAU DE CASTOR."},
    {"fr", 1, "Vous avez 1 bonne réponse", "sur 1 question.", "VOUS AVEZ MAINTENANT 1 PEAU DE CASTOR."},
    {"fr", 2, "Vous avez 2 bonnes réponses", "sur 2 questions.", "VOUS AVEZ MAINTENANT 2 PEAUX DE CASTOR."},
    {"fr", 15, "Vous avez 15 bonnes réponses", "sur 15 questions.", "VOUS AVEZ MAINTENANT 15 PEAUX DE CASTOR."},
};

// The text drawn at (x, y), from the log; empty if none.
std::string text_at(const Session& session, const std::string& x_y) {
    for (const std::string& event : session.find_events("text " + x_y + " ")) {
        const auto open = event.find('"');
        return event.substr(open + 1, event.size() - open - 2);
    }
    return "";
}

TEST(PluralLines, AgreeWithTheirNumberInEachLanguage) {
    for (const PluralCase& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.n));
        ASSERT_TRUE(i18n::set_language(c.language));
        {
            Session session;
            correct_count = static_cast<std::int16_t>(c.n);
            tried_count = static_cast<std::int16_t>(c.n);
            ASSERT_EQ(run_single_routine(show_results), 0);
            EXPECT_EQ(text_at(session, "100 100"), c.got);
            EXPECT_EQ(text_at(session, "140 140"), c.tried);
        }
        {
            Session session(" ");
            pelt_total = static_cast<std::int16_t>(c.n);
            ASSERT_EQ(run_single_routine(show_pelt_result), 0);
            EXPECT_EQ(text_at(session, "180 400"), c.pelts);
        }
    }
    i18n::set_language("en");
    pelt_total = 0;
}

}  // namespace
