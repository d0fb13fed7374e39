// The lesson in French: lavorel-headless --lang fr runs every script to the end, with the same
// scenes, waits and keys as the English edition, and every French text fits where it is drawn.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "i18n/catalogue.h"
#include "graphics/fonts.h"
#include "graphics/graphics.h"
#include "tests/support/lesson_harness.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using lesson_test::ProgramRun;
using ::testing::ElementsAreArray;

// A text event of the log: "<ms> text X Y COLOUR FONT SIZE "TEXT"".
struct FrenchText {
    int x = 0, y = 0, colour = 0, font = 0, size = 0;
    std::string text;
    std::string scene;  // the routine that drew it
    int screen = 0;     // texts of one screen share it
};

struct TextBox {
    int left, top, right, bottom;  // inclusive
    bool meets(const TextBox& other) const {
        return left <= other.right && other.left <= right && top <= other.bottom && other.top <= bottom;
    }
};

std::vector<FrenchText> drawn_texts(const std::vector<std::string>& log_lines) {
    static const std::regex text_event(R"re(^\d+ text (-?\d+) (-?\d+) (\d+) (\d+) (\d+) "(.*)"$)re");
    static const std::regex new_screen(R"(^\d+ (scene|picture|graphics|wait) .*)");
    std::vector<FrenchText> texts;
    std::string scene;
    int screen = 0;
    for (const std::string& line : log_lines) {
        std::smatch m;
        if (std::regex_match(line, new_screen)) {
            // A scene, a picture put over the screen, a restart or a key taken: what is
            // drawn next may stand on another screen. (Texts of one screen across a
            // wait are not compared: fewer checks, never a false alarm.)
            ++screen;
            if (const auto at = line.find(" scene "); at != std::string::npos) scene = line.substr(at + 7);
            continue;
        }
        if (!std::regex_match(line, m, text_event)) continue;
        FrenchText t{std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4]), std::stoi(m[5]), "",
                     scene,           screen};
        const std::string quoted = m[6];
        for (std::size_t i = 0; i < quoted.size(); ++i) t.text += quoted[i] == '\\' ? quoted[++i] : quoted[i];
        texts.push_back(t);
    }
    return texts;
}

// The pixels a text takes, measured with the fonts' own metrics in its font and size.
TextBox box_of(const FrenchText& t) {
    settextstyle(t.font, HORIZ_DIR, t.size);
    return {t.x, t.y, t.x + textwidth(t.text.c_str()) - 1, t.y + textheight(t.text.c_str()) - 1};
}

// The events that say what the learner did and saw happen, without times, texts or
// delays (a French caption typed out letter by letter takes its own number of them).
std::vector<std::string> course_of(const ProgramRun& run) {
    std::vector<std::string> course;
    for (const std::string& line : run.log_lines) {
        const std::string event = line.substr(line.find(' ') + 1);
        if (event.starts_with("text ") || event.starts_with("delay ") || event.starts_with("speak ")) continue;
        course.push_back(event);
    }
    return course;
}

class FrenchLesson : public test_support::ScratchFolderTest {
protected:
    void TearDown() override { i18n::set_language("en"); }

    ProgramRun run(const char* script, const char* language) {
        return lesson_test::run_headless_script(script, folder_, {"--lang", language});
    }

    // The French of a printf-style English text, formatted; of a text with a number when
    // `plural` is its English plural.
    static std::string french(const char* english, int value, const char* plural = nullptr) {
        i18n::set_language("fr");
        char line[140];
        std::snprintf(line, sizeof line, plural ? i18n::ngettext(english, plural, value) : i18n::translate(english),
                      value);
        i18n::set_language("en");
        return line;
    }
};

TEST_F(FrenchLesson, EachScriptRunsToTheEndAsTheEnglishDoes) {
    const struct {
        const char* french_script;
        const char* english_script;  // the same keys, but the retake's yes
        int correct;
        int percent;
    } cases[] = {
        {"all_right.keys", "all_right.keys", 15, 100},
        {"all_wrong.keys", "all_wrong.keys", 0, 0},
        {"mixed.keys", "mixed.keys", 10, 66},
        {"retake_fr.keys", "retake.keys", 14, 93},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.french_script);
        const ProgramRun fr = run(c.french_script, "fr");
        const ProgramRun en = run(c.english_script, "en");
        EXPECT_EQ(fr.status, 0);
        ASSERT_EQ(en.status, 0);
        // Same scenes, pictures, cues, waits and keys, in the same order; only the
        // retake's key differs (O for "oui").
        auto expected = course_of(en);
        if (std::string_view(c.english_script) == "retake.keys")
            std::replace(expected.begin(), expected.end(), std::string("key 121"), std::string("key 79"));
        EXPECT_THAT(course_of(fr), ElementsAreArray(expected));
        // The last results, in French.
        std::vector<std::string> shown;
        for (const auto& t : drawn_texts(fr.log_lines)) shown.push_back(t.text);
        const std::string got = french("YOU GOT %d QUESTION CORRECT.", c.correct, "YOU GOT %d QUESTIONS CORRECT.");
        EXPECT_NE(std::find(shown.begin(), shown.end(), got), shown.end()) << got;
        const std::string score = french("YOUR PERCENT SCORE IS %d", c.percent);
        EXPECT_EQ(std::find(shown.rbegin(), shown.rend(), score) - shown.rbegin() < 4, true) << score;
    }
}

TEST_F(FrenchLesson, NoEnglishTextIsLeftOnTheScreen) {
    // Every text the French lesson draws is French: none is an English text that the
    // catalogue translates otherwise.
    i18n::set_language("fr");
    for (const char* script : {"all_right.keys", "all_wrong.keys", "retake_fr.keys"}) {
        SCOPED_TRACE(script);
        const ProgramRun fr = run(script, "fr");
        for (const auto& t : drawn_texts(fr.log_lines))
            EXPECT_STREQ(i18n::translate(t.text.c_str()), t.text.c_str()) << "drawn in English in " << t.scene;
    }
}

TEST_F(FrenchLesson, EveryFrenchTextFitsTheScreenAndCoversNoMarkAndNoOtherText) {
    // What the maps' scenes draw beside their labels, which no label may cover.
    const struct {
        const char* scene;
        TextBox mark;
    } marks[] = {
        {"show_griffon", {449, 388, 471, 410}},         // the wreck's ringed cross
        {"show_landing_map", {340, 309, 360, 330}},     // where the last ship ran aground
        {"show_fort_frontenac", {560, 240, 564, 288}},  // the arrow down to the fort
    };
    for (const char* script : {"all_right.keys", "all_wrong.keys", "mixed.keys", "retake_fr.keys"}) {
        SCOPED_TRACE(script);
        const auto fr = drawn_texts(run(script, "fr").log_lines);
        const auto en =
            drawn_texts(run(script == std::string("retake_fr.keys") ? "retake.keys" : script, "en").log_lines);
        for (const auto& t : fr) {
            const TextBox b = box_of(t);
            EXPECT_TRUE(b.left >= 0 && b.right <= 639 && b.top >= 0 && b.bottom <= 479)
                << '"' << t.text << "\" in " << t.scene << " spans x " << b.left << "-" << b.right << ", y " << b.top
                << "-" << b.bottom;
            for (const auto& m : marks) {
                if (t.scene != m.scene) continue;
                EXPECT_FALSE(b.meets(m.mark)) << '"' << t.text << "\" covers the mark of " << m.scene;
            }
        }
        // Texts of one screen that stand apart in English stand apart in French. The typed
        // captions (one character a text) differ in number, so they are left out here.
        auto whole = [](const std::vector<FrenchText>& texts) {
            std::vector<FrenchText> kept;
            std::copy_if(texts.begin(), texts.end(), std::back_inserter(kept),
                         [](const FrenchText& t) { return graphics::fonts::character_count(t.text) > 2; });
            return kept;
        };
        const auto fr_whole = whole(fr), en_whole = whole(en);
        ASSERT_EQ(fr_whole.size(), en_whole.size());
        for (std::size_t i = 0; i < fr_whole.size(); ++i) {
            for (std::size_t j = i + 1; j < fr_whole.size() && fr_whole[j].screen == fr_whole[i].screen; ++j) {
                if (box_of(en_whole[i]).meets(box_of(en_whole[j]))) continue;
                EXPECT_FALSE(box_of(fr_whole[i]).meets(box_of(fr_whole[j])))
                    << '"' << fr_whole[i].text << "\" meets \"" << fr_whole[j].text << "\" in " << fr_whole[i].scene;
            }
        }
    }
}

}  // namespace
