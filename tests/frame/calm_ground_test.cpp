// Calm ground under a text: lay_calm_ground colours exactly the pixels within its reach of the
// letters the text will have, draws no text, and leaves the drawing colour as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/calm_ground.h"
#include "frame/text.h"
#include "graphics/graphics.h"
#include "i18n/catalogue.h"
#include "tests/support/scripted_backend.h"

namespace {

using test_support::Session;

struct GroundCase {
    const char* name;
    int font, size, reach;
    int x, y;
    const char* text;
};

void PrintTo(const GroundCase& c, std::ostream* out) { *out << c.name; }

// The screen's pixels that show `colour`, as a mask.
std::vector<bool> showing(int colour) {
    std::vector<bool> mask;
    for (const std::uint8_t p : platform::screen().pixels) mask.push_back(p == colour);
    return mask;
}

// Every pixel within `reach` (across and down) of a set one.
std::vector<bool> widened(const std::vector<bool>& mask, int reach) {
    const int width = platform::screen_width, height = platform::screen_height;
    std::vector<bool> wide(mask.size(), false);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (!mask[y * width + x]) continue;
            for (int dy = -reach; dy <= reach; ++dy)
                for (int dx = -reach; dx <= reach; ++dx)
                    if (x + dx >= 0 && x + dx < width && y + dy >= 0 && y + dy < height)
                        wide[(y + dy) * width + x + dx] = true;
        }
    return wide;
}

class CalmGround : public ::testing::TestWithParam<GroundCase> {};

TEST_P(CalmGround, CoversTheLettersWithinItsReachAndNothingElse) {
    const GroundCase c = GetParam();
    Session session;
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    settextstyle(c.font, HORIZ_DIR, c.size);
    setcolor(WHITE);
    outtextxy(c.x, c.y, c.text);
    std::vector<bool> expected = widened(showing(WHITE), c.reach);
    if (c.font == DEFAULT_FONT) {
        // The bitmap font's ground is its cells' box, widened.
        expected.assign(expected.size(), false);
        for (int y = c.y - c.reach; y < c.y + textheight(c.text) + c.reach; ++y)
            for (int x = c.x - c.reach; x < c.x + textwidth(c.text) + c.reach; ++x)
                expected[y * platform::screen_width + x] = true;
    }
    clearviewport();
    setcolor(YELLOW);
    const std::size_t texts_before = session.find_events("text ").size();
    lay_calm_ground(c.x, c.y, c.text, c.reach, LIGHTBLUE);
    EXPECT_EQ(showing(LIGHTBLUE), expected);
    EXPECT_EQ(getcolor(), YELLOW);
    EXPECT_EQ(session.find_events("text ").size(), texts_before);
    closegraph();
}

INSTANTIATE_TEST_SUITE_P(FontsAndReaches, CalmGround,
                         ::testing::Values(GroundCase{"narration", SMALL_FONT, 7, 3, 0, 100,
                                                      "La Vorel was shot by one of his own men."},
                                           GroundCase{"label_keyline", SMALL_FONT, 5, 1, 525, 393, "probably sank"},
                                           GroundCase{"accents", SMALL_FONT, 6, 2, 40, 220, "Échap, déjà été"},
                                           GroundCase{"bitmap_font", DEFAULT_FONT, 2, 3, 100, 300, "YOU WON!"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A block's ground follows the lines narration_block draws, one line step apart.
TEST(CalmNarrationBlock, LaysTheGroundOfEachLineThenDrawsIt) {
    Session session;
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    settextstyle(SMALL_FONT, HORIZ_DIR, 7);
    setcolor(WHITE);
    calm_narration_block(0, 160, {"He was given a sailor's funeral.", "His body was put"}, LIGHTBLUE);
    const int step = textheight("H") + 2;
    EXPECT_EQ(session.find_events("calm ground "),
              (std::vector<std::string>{"calm ground 0 160", "calm ground 0 " + std::to_string(160 + step)}));
    const std::vector<std::string> texts = session.find_events("text ");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_TRUE(texts[1].starts_with("text 0 " + std::to_string(160 + step) + " 15 "));
    // The letters on their ground: round every lit pixel of the lines lies only ground or letters.
    const std::vector<bool> letters = showing(WHITE);
    const std::vector<bool> near = widened(letters, calm_reach);
    const auto& pixels = platform::screen().pixels;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        if (near[i]) {
            ASSERT_TRUE(pixels[i] == WHITE || pixels[i] == LIGHTBLUE) << i;
        }
    }
    closegraph();
}

}  // namespace
