// The keys each kind of wait offers, their labels in each language, and which keys answer a
// question or say yes at the retake offer.
#include "graphics/wait_keys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "i18n/catalogue.h"

namespace {

using platform::Accepts;

// A wait's keys as "label=code" words, for one comparison per case.
std::string offered(Accepts accepts, bool escape_leaves) {
    std::string text;
    for (const auto& key : graphics::wait_keys(accepts, escape_leaves)) {
        if (!text.empty()) text += ' ';
        text += key.label + "=" + std::to_string(key.code);
    }
    return text;
}

class WaitKeys : public testing::Test {
protected:
    void TearDown() override { i18n::set_language("en"); }
};

TEST_F(WaitKeys, EachKindOfWaitOffersItsKeysInEachLanguage) {
    const struct {
        const char* language;
        Accepts accepts;
        bool escape_leaves;
        const char* keys;
    } cases[] = {
        {"en", Accepts::any, false, "Continue=13"},
        {"en", Accepts::any, true, "Continue=13 Exit=27"},
        {"en", Accepts::answer, true, "a=97 b=98 c=99 d=100 Exit=27"},
        {"en", Accepts::digits, false, "0=48 1=49 2=50 3=51 4=52 5=53 6=54 7=55 8=56 9=57 Erase=8 Enter=13"},
        {"en", Accepts::yes_no, false, "Yes=121 No=110"},
        {"fr", Accepts::any, true, "Continuer=13 Quitter=27"},
        {"fr", Accepts::answer, true, "a=97 b=98 c=99 d=100 Quitter=27"},
        {"fr", Accepts::digits, false,
         "0=48 1=49 2=50 3=51 4=52 5=53 6=54 7=55 8=56 9=57 Effacer=8 Entr\xc3\xa9"
         "e=13"},
        {"fr", Accepts::yes_no, false, "Oui=111 Non=110"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(i18n::set_language(c.language));
        EXPECT_EQ(offered(c.accepts, c.escape_leaves), c.keys) << c.language << " " << c.keys;
    }
}

TEST_F(WaitKeys, AQuestionTakesTheLettersItOffersAndEscOnly) {
    for (int key = 0; key < 256; ++key) {
        const bool answer = (key >= 'a' && key <= 'd') || key == 27;
        EXPECT_EQ(graphics::is_answer_key(key), answer) << key;
    }
}

// The offer takes Y or y in every language, and in French also O or o, which its question names.
TEST_F(WaitKeys, TheRetakeOfferTakesItsYesLetterInEitherCase) {
    const struct {
        const char* language;
        const char* yes;
    } cases[] = {{"en", "Yy"}, {"fr", "OoYy"}};
    for (const auto& c : cases) {
        ASSERT_TRUE(i18n::set_language(c.language));
        std::string taken;
        for (int key = 0; key < 256; ++key)
            if (graphics::is_yes_key(key)) taken += static_cast<char>(key);
        std::string expected = c.yes;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(taken, expected) << c.language;
        // The bar's Yes key is one the offer takes.
        EXPECT_TRUE(graphics::is_yes_key(graphics::wait_keys(Accepts::yes_no, false).front().code)) << c.language;
    }
}

}  // namespace
