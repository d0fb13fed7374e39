// Calm ground under every text of whole lessons, in both languages: within 3 px of a text's letters
// the screen beneath shows at most two colours, and no line of another colour runs through a letter
// (the pixels under the letters and touching them show one colour).
#include <algorithm>
#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lesson/lesson.h"
#include "platform/assets.h"
#include "i18n/catalogue.h"
#include "graphics/graphics.h"
#include "platform/screen.h"
#include "tests/support/lesson_harness.h"
#include "tests/support/scripted_backend.h"
#include "tests/support/text_events.h"

namespace {

constexpr int width = platform::screen_width, height = platform::screen_height;
constexpr int near = 3;  // how far round the letters the ground must be calm

// One text as it was drawn: the rows of the screen it may touch, as they were
// just before it, and the palette they were shown through.
struct DrawnText {
    std::string scene;
    int screen = 0;  // texts of one screen share this number
    test_support::TextEvent text;
    int top = 0;                        // the first row kept
    std::vector<std::uint32_t> ground;  // rows top.. as shown colours, full width
    std::uint32_t shown = 0;            // the text's own colour as shown
    std::vector<int> ink;               // the letters' pixels (y * width + x)
};

// Whole lesson with the screen under each text kept; a text drawn again in BLACK
// where it stood (an erasure) is not a new text.
std::vector<DrawnText> texts_of_lesson(const char* script, const char* language) {
    platform::add_default_data_folders();
    i18n::set_language(language);
    platform::set_data_language(language);
    std::vector<DrawnText> drawn;
    std::set<std::string> on_screen;
    std::string scene;
    int screen_number = 0;
    test_support::ScriptedBackend backend(lesson_test::load_script(script));
    backend.on_event = [&](std::string_view event, const platform::Screen& screen) {
        if (event.starts_with("scene ")) scene = event.substr(6);
        if (event.starts_with("scene ") || event.starts_with("graphics ")) {
            on_screen.clear();
            ++screen_number;
        }
        if (!event.starts_with("text ")) return;
        DrawnText d{scene, screen_number, test_support::parse_text_event(event.substr(5)), 0, {}, 0, {}};
        d.shown = platform::hardware_to_rgb(screen.palette[d.text.colour]);
        const std::string where = std::to_string(d.text.x) + " " + std::to_string(d.text.y) + " " + d.text.text;
        if (d.text.colour == BLACK && on_screen.contains(where)) return;
        on_screen.insert(where);
        d.top = std::max(0, d.text.y - 12);
        const int bottom = std::min(height - 1, d.text.y + 4 * d.text.size * 8 + 12);
        for (int y = d.top; y <= bottom; ++y)
            for (int x = 0; x < width; ++x)
                d.ground.push_back(platform::hardware_to_rgb(screen.palette[screen.at(x, y)]));
        drawn.push_back(std::move(d));
    };
    {
        const test_support::InstalledBackend installed(backend);
        EXPECT_EQ(run_whole_lesson(), 0);
    }
    i18n::set_language("en");
    platform::set_data_language("en");
    return drawn;
}

// The text's letters drawn alone on a cleared screen.
void find_ink(DrawnText& d) {
    clearviewport();
    settextstyle(d.text.font, HORIZ_DIR, d.text.size);
    setcolor(WHITE);
    outtextxy(d.text.x, d.text.y, d.text.text.c_str());
    const auto& pixels = platform::screen().pixels;
    for (int i = 0; i < width * height; ++i)
        if (pixels[i] == WHITE) d.ink.push_back(i);
}

struct Calm {
    int colours_near = 0;               // shown colours within `near` px of the letters
    int colours_touching = 0;           // under the letters and their 8 neighbours
    bool touches_earlier_text = false;  // a letter of a text drawn before it lies next to one of its letters
};

// The ground round the letters of `texts[index]`, leaving out the letters of the
// texts drawn before it on the same screen, which are measured apart: none may
// touch its letters (the same text drawn again over itself is no other text).
Calm measure(const std::vector<DrawnText>& texts, std::size_t index) {
    const DrawnText& d = texts[index];
    const int rows = static_cast<int>(d.ground.size()) / width;
    std::vector<bool> earlier_ink(width * height, false), other_ink(width * height, false);
    for (std::size_t j = 0; j < index; ++j) {
        if (texts[j].screen != d.screen) continue;
        const bool itself = texts[j].text.x == d.text.x && texts[j].text.y == d.text.y &&
                            texts[j].text.text == d.text.text && texts[j].shown == d.shown;
        for (int i : texts[j].ink) {
            const int gy = i / width - d.top;
            if (gy >= 0 && gy < rows && d.ground[gy * width + i % width] == texts[j].shown) {
                earlier_ink[i] = true;
                if (!itself) other_ink[i] = true;
            }
        }
    }
    std::set<std::uint32_t> near_colours, touching_colours;
    bool touches = false;
    std::vector<bool> own_ink(width * height, false);  // what an earlier text inks here too is drawn over itself
    for (int i : d.ink) own_ink[i] = true;
    for (int i : d.ink) {
        const int x = i % width, y = i / width;
        for (int dy = -near; dy <= near; ++dy)
            for (int dx = -near; dx <= near; ++dx) {
                const int gx = x + dx, gy = y + dy - d.top;
                if (gx < 0 || gx >= width || gy < 0 || gy >= rows) continue;
                if (earlier_ink[(y + dy) * width + gx]) {
                    if (std::abs(dx) <= 1 && std::abs(dy) <= 1 && other_ink[(y + dy) * width + gx] &&
                        !own_ink[(y + dy) * width + gx])
                        touches = true;
                    continue;
                }
                const std::uint32_t colour = d.ground[gy * width + gx];
                near_colours.insert(colour);
                if (std::abs(dx) <= 1 && std::abs(dy) <= 1) touching_colours.insert(colour);
            }
    }
    return {static_cast<int>(near_colours.size()), static_cast<int>(touching_colours.size()), touches};
}

class CalmGround : public ::testing::TestWithParam<const char*> {};

TEST_P(CalmGround, EveryTextOfTheLessonLiesOnCalmGround) {
    for (const char* script : {"all_right.keys", "mixed.keys", "all_wrong.keys"}) {
        SCOPED_TRACE(script);
        std::vector<DrawnText> drawn = texts_of_lesson(script, GetParam());
        ASSERT_GT(drawn.size(), 20u);
        int driver = DETECT, mode = 0;
        initgraph(&driver, &mode, "");
        for (DrawnText& d : drawn) find_ink(d);
        // A text that changes no pixel (the old score drawn over in black on a new screen) is none.
        std::erase_if(drawn, [](const DrawnText& d) {
            return std::ranges::all_of(d.ink, [&](int i) {
                const int gy = i / width - d.top;
                return gy < 0 || gy * width >= static_cast<int>(d.ground.size()) ||
                       d.ground[gy * width + i % width] == d.shown;
            });
        });
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            const DrawnText& d = drawn[i];
            const Calm calm = measure(drawn, i);
            EXPECT_LE(calm.colours_near, 2) << d.scene << ": \"" << d.text.text << "\" at (" << d.text.x << ","
                                            << d.text.y << ") has " << calm.colours_near << " colours near it";
            EXPECT_LE(calm.colours_touching, 1) << d.scene << ": a line runs through \"" << d.text.text << "\" at ("
                                                << d.text.x << "," << d.text.y << ")";
            EXPECT_FALSE(calm.touches_earlier_text) << d.scene << ": \"" << d.text.text << "\" at (" << d.text.x << ","
                                                    << d.text.y << ") touches the letters of a text above it";
        }
        closegraph();
    }
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, CalmGround, ::testing::Values("en", "fr"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
