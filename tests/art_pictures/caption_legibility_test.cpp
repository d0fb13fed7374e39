// Every caption the scenes write over a picture reads: in each stretch of two letters, nearly all
// the pixels that border the letters contrast with them.
//
// The scenes run with the generated pictures; at a key wait each text drawn so far that still stands
// on the screen is measured against what lies around its letters, through the palette in force.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "lesson/lesson.h"
#include "platform/assets.h"
#include "platform/backend.h"
#include "base/exit.h"
#include "graphics/graphics.h"
#include "platform/screen.h"
#include "scenes/first_expedition/first_expedition.h"
#include "scenes/second_expedition/second_expedition.h"
#include "activities/activities.h"
#include "art/pictures/pictures.h"
#include "tests/art_pictures/art_harness.h"
#include "tests/support/contrast.h"
#include "tests/support/scripted_backend.h"
#include "tests/support/text_events.h"

namespace {

constexpr double least_contrast = 3.0;
constexpr double least_share = 0.85;

using Text = test_support::TextEvent;

// The screen and the texts drawn on it so far, at one key wait.
struct Wait {
    platform::Screen screen;
    std::vector<Text> texts;
};

// The pixels `text` lights, drawn alone on a blank screen, and the left edge of each letter.
struct Letters {
    std::vector<std::uint8_t> lit;  // screen-sized
    std::vector<int> left;          // one more than the letters: the right end
};

Letters letters_of(const Text& text) {
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    settextstyle(text.font, HORIZ_DIR, text.size);
    setcolor(WHITE);
    outtextxy(text.x, text.y, text.text.c_str());
    Letters letters;
    const platform::Screen& screen = platform::screen();
    for (const std::uint8_t p : screen.pixels) letters.lit.push_back(p == WHITE);
    for (std::size_t i = 0; i <= text.text.size(); ++i) {
        letters.left.push_back(text.x + textwidth(text.text.substr(0, i).c_str()));
    }
    closegraph();
    return letters;
}

struct Stretch {
    std::string letters;
    int bordering = 0, contrasting = 0;
    double share() const { return bordering ? contrasting / static_cast<double>(bordering) : 1.0; }
};

// Every stretch as wide as two of the text's letters on average, at every column: the share of
// the pixels in it that border the letters (not lit themselves, next to a lit pixel) and contrast
// at least 3:1 with the text's colour.
std::vector<Stretch> measure(const platform::Screen& screen, const Text& text) {
    const Letters letters = letters_of(text);
    const auto rgb = platform::palette_rgb(screen);
    const double ink = test_support::relative_luminance(rgb[text.colour & 15]);
    auto lit = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < platform::screen_width && y < platform::screen_height &&
               letters.lit[y * platform::screen_width + x];
    };
    const int left = letters.left.front(), right = letters.left.back() - 1;
    const int columns = right - left + 3;
    std::vector<int> bordering(columns, 0), contrasting(columns, 0);
    for (int y = std::max(0, text.y - 4); y < std::min(platform::screen_height, text.y + 48); ++y) {
        for (int x = std::max(0, left - 1); x <= std::min(platform::screen_width - 1, right + 1); ++x) {
            if (lit(x, y)) continue;
            bool borders = false;
            for (int dy = -1; dy <= 1 && !borders; ++dy) {
                for (int dx = -1; dx <= 1 && !borders; ++dx) borders = lit(x + dx, y + dy);
            }
            if (!borders) continue;
            const double ground = test_support::relative_luminance(rgb[screen.at(x, y)]);
            const double ratio = test_support::contrast_ratio(ink, ground);
            ++bordering[x - left + 1];
            contrasting[x - left + 1] += ratio >= least_contrast;
        }
    }
    const int width =
        std::max(2, 2 * (right - left + 1) / static_cast<int>(std::max<std::size_t>(1, text.text.size())));
    std::vector<Stretch> stretches;
    for (int start = 0; start + width <= columns; ++start) {
        Stretch stretch;
        for (int c = start; c < start + width; ++c) {
            stretch.bordering += bordering[c];
            stretch.contrasting += contrasting[c];
        }
        if (stretch.bordering == 0) continue;
        const int x = left - 1 + start;
        for (std::size_t i = 0; i < text.text.size(); ++i) {
            if (letters.left[i + 1] > x && letters.left[i] < x + width) stretch.letters += text.text[i];
        }
        stretches.push_back(stretch);
    }
    return stretches;
}

// Whether the text still stands at this wait: nearly all its letter pixels in its colour.
bool stands(const platform::Screen& screen, const Text& text) {
    if (text.colour == BLACK) return false;
    const Letters letters = letters_of(text);
    int lit = 0, shown = 0;
    for (std::size_t i = 0; i < letters.lit.size(); ++i) {
        if (!letters.lit[i]) continue;
        ++lit;
        shown += screen.pixels[i] == text.colour;
    }
    return lit > 0 && shown * 10 >= lit * 9;
}

struct Case {
    const char* name;
    Routine routine;
    std::vector<int> keys;
    std::size_t wait;  // which key wait, from 0
    int least_texts;   // how many captions stand there at least
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class CaptionLegibility : public ::testing::TestWithParam<Case> {};

// The screen and the texts at the case's key wait, the scene run with the generated pictures.
Wait run_to_wait(const Case& c) {
    platform::add_data_folder(art_test::data_folder());
    test_support::ScriptedBackend backend;
    backend.keys.assign(c.keys.begin(), c.keys.end());
    std::vector<Text> texts;
    std::vector<Wait> waits;
    backend.on_key_wait = [&](const platform::Screen& screen) { waits.push_back({screen, texts}); };
    backend.on_event = [&](std::string_view event, const platform::Screen&) {
        if (event.starts_with("text ")) texts.push_back(test_support::parse_text_event(event.substr(5)));
        // A new picture starts a new screen: what was written before is gone.
        if (event.starts_with("picture ") || event.starts_with("graphics ")) texts.clear();
    };
    int status = -1;
    {
        const test_support::InstalledBackend installed(backend);
        status = run_single_routine(c.routine);
    }
    EXPECT_EQ(status, 0);
    if (waits.size() <= c.wait) {
        ADD_FAILURE() << "only " << waits.size() << " key waits";
        return {};
    }
    return waits[c.wait];
}

TEST_P(CaptionLegibility, EveryStretchOfTwoLettersContrastsWithItsBorder) {
    const Case c = GetParam();
    const Wait wait = run_to_wait(c);
    int measured = 0;
    for (const Text& text : wait.texts) {
        if (!stands(wait.screen, text)) continue;
        ++measured;
        for (const Stretch& stretch : measure(wait.screen, text)) {
            EXPECT_GE(stretch.share(), least_share)
                << "\"" << stretch.letters << "\" in \"" << text.text << "\": " << stretch.contrasting << " of "
                << stretch.bordering << " bordering pixels contrast";
        }
    }
    EXPECT_GE(measured, c.least_texts);
}

INSTANTIATE_TEST_SUITE_P(OnPictures, CaptionLegibility,
                         ::testing::Values(Case{"hunting", show_hunting, {' ', ' '}, 1, 3},
                                           Case{"death", show_death, {' '}, 0, 6},
                                           Case{"fort_prompt", show_fort_defence, {' ', ' '}, 0, 3},
                                           Case{"fort_flames", show_fort_defence, {' ', ' '}, 1, 3},
                                           Case{"portaging", show_portaging, {' ', ' '}, 1, 2},
                                           Case{"canoe_journey", show_canoe_trip, {' ', ' '}, 1, 2},
                                           Case{"canoe_race_start", show_canoe_race, {' ', ' '}, 0, 5},
                                           Case{"canoe_race_won", show_canoe_race, {' ', ' '}, 1, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

class CaptionGround : public ::testing::TestWithParam<Case> {};

// The hunt's and the death's captions lie on calm ground: within two pixels of their letters the
// hunter picture shows no part of the hunter and no tree trunk, only haze, grass, rock and thicket.
TEST_P(CaptionGround, TouchesNeitherTheHunterNorTheTrees) {
    namespace w = art::woodland;
    const Case c = GetParam();
    const Wait wait = run_to_wait(c);
    std::vector<Text> captions;
    for (const Text& text : wait.texts) {
        if (stands(wait.screen, text) && text.y < 400) captions.push_back(text);
    }
    ASSERT_GE(captions.size(), static_cast<std::size_t>(c.least_texts - 1));
    std::vector<std::uint8_t> near(platform::screen_width * platform::screen_height, 0);
    for (const Text& text : captions) {
        const Letters letters = letters_of(text);
        for (int y = 0; y < platform::screen_height; ++y) {
            for (int x = 0; x < platform::screen_width; ++x) {
                if (!letters.lit[y * platform::screen_width + x]) continue;
                for (int dy = -2; dy <= 2; ++dy) {
                    for (int dx = -2; dx <= 2; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx >= 0 && ny >= 0 && nx < platform::screen_width && ny < platform::screen_height) {
                            near[ny * platform::screen_width + nx] = 1;
                        }
                    }
                }
            }
        }
    }
    art_test::ArtSession art;
    art_test::show_picture("hunter.bgi", 0);
    const std::set<int> figure_and_trunks = {w::bark, w::brown, w::tan, w::red, w::gold, w::gray, w::white};
    int touched = 0;
    for (int i = 0; i < platform::screen_width * platform::screen_height; ++i) {
        if (near[i] && figure_and_trunks.contains(platform::screen().pixels[i])) {
            if (++touched <= 5) {
                ADD_FAILURE() << "colour " << int(platform::screen().pixels[i]) << " at " << i % platform::screen_width
                              << "," << i / platform::screen_width;
            }
        }
    }
    EXPECT_EQ(touched, 0);
}

INSTANTIATE_TEST_SUITE_P(HuntAndDeath, CaptionGround,
                         ::testing::Values(Case{"hunting", show_hunting, {' ', ' '}, 1, 3},
                                           Case{"death", show_death, {' '}, 0, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

// The rule itself, on a fixture: white letters on black pass, on white they fail, and a caption
// half over a light patch fails where the patch is.
TEST(CaptionRule, CountsTheBorderOfEachPairOfLetters) {
    art_test::ArtSession art;
    const Text text{100, 100, WHITE, SMALL_FONT, 6, "ABCDEFGH"};
    const platform::Screen black = platform::screen();
    for (const Stretch& stretch : measure(black, text)) EXPECT_EQ(stretch.share(), 1.0) << stretch.letters;
    platform::Screen light = black;
    const Letters letters = letters_of(text);
    const int middle = letters.left[4];
    for (int y = 90; y < 140; ++y) {
        for (int x = middle; x < 300; ++x) light.pixels[y * platform::screen_width + x] = LIGHTGRAY;
    }
    const std::vector<Stretch> stretches = measure(light, text);
    ASSERT_GT(stretches.size(), 20u);
    EXPECT_EQ(stretches.front().share(), 1.0);
    EXPECT_EQ(stretches.front().letters, "AB");
    EXPECT_LT(stretches.back().share(), 0.05);
}

}  // namespace
