// Tests of the fort picture against what the fort defence draws over it.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "graphics/graphics.h"
#include "tests/art_pictures/art_harness.h"

namespace {

using art_test::contrast;
using art_test::luminance;
using art_test::pixel;

struct Line {
    int x1, y1, x2, y2;
};
// The bent string and the resting arrow, which the shot erases in BLACK.
constexpr Line bow_lines[] = {{227, 293, 214, 320}, {214, 320, 227, 347}, {215, 320, 244, 320}, {242, 314, 244, 319}};
constexpr const char* prompt = "PRESS ANY KEY TO SHOOT ARROW.";
constexpr const char* french_prompt = "APPUYEZ SUR UNE TOUCHE POUR TIRER";

// The pixels `line` draws, found by drawing it on a blank screen.
std::vector<std::pair<int, int>> pixels_of(const std::vector<Line>& lines) {
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    setcolor(WHITE);
    for (const Line& l : lines) line(l.x1, l.y1, l.x2, l.y2);
    std::vector<std::pair<int, int>> drawn;
    for (int y = 0; y < platform::screen_height; ++y) {
        for (int x = 0; x < platform::screen_width; ++x) {
            if (pixel(x, y) == WHITE) drawn.emplace_back(x, y);
        }
    }
    return drawn;
}

class FortPicture : public ::testing::Test {
protected:
    void SetUp() override {
        string_and_arrow = pixels_of({std::begin(bow_lines), std::end(bow_lines)});
        released = pixels_of({{227, 291, 227, 345}});
        art_test::show_picture("fort.bgi", 0);
    }
    art_test::ArtSession art;
    std::vector<std::pair<int, int>> string_and_arrow, released;
};

TEST_F(FortPicture, BentStringAndArrowLieOnTheErasedLines) {
    for (const auto& [x, y] : string_and_arrow) EXPECT_NE(pixel(x, y), BLACK) << x << "," << y;
    // The bow's tips, where the released string meets them.
    EXPECT_NE(pixel(227, 291), BLACK);
    EXPECT_NE(pixel(227, 345), BLACK);
}

// After the erase and the released string, no string- or arrowhead-coloured
// pixel is left around the bow but the released string itself.
TEST_F(FortPicture, ShotLeavesNothingOfTheBentString) {
    const std::uint8_t string_colour = pixel(227, 293), head_colour = pixel(242, 314);
    ASSERT_NE(string_colour, BLACK);
    ASSERT_NE(head_colour, BLACK);
    setcolor(BLACK);
    for (const Line& l : bow_lines) line(l.x1, l.y1, l.x2, l.y2);
    setcolor(LIGHTCYAN);
    line(227, 291, 227, 345);
    for (int y = 280; y <= 360; ++y) {
        for (int x = 200; x <= 256; ++x) {
            const bool on_released = x == 227 && y >= 291 && y <= 345;
            if (on_released) continue;
            ASSERT_NE(pixel(x, y), string_colour) << x << "," << y;
            ASSERT_NE(pixel(x, y), head_colour) << x << "," << y;
        }
    }
}

// The prompt is erased by drawing it again in BLACK: only a black ground gives
// back the picture exactly, in every wording (the French runs to x 627).
TEST_F(FortPicture, PromptErasesWithoutTrace) {
    const platform::Screen before = platform::screen();
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 2);
    for (const char* wording : {prompt, french_prompt}) {
        setcolor(WHITE);
        outtextxy(100, 410, wording);
        setcolor(BLACK);
        outtextxy(100, 410, wording);
        EXPECT_EQ(platform::screen().pixels, before.pixels) << wording;
    }
}

// A LIGHTBLUE flame put with XOR turns colour c into c ^ 9: over the
// attackers, their breastwork and the sky where the flames go, that must be
// a fire colour.
TEST_F(FortPicture, FlamesOverTheBreastworkShowAsFire) {
    const auto rgb = platform::palette_rgb(platform::screen());
    for (int y = 135; y <= 300; ++y) {
        for (int x = 325; x <= 500; ++x) {
            const std::uint32_t flame = rgb[pixel(x, y) ^ LIGHTBLUE];
            const int r = flame >> 16 & 255, g = flame >> 8 & 255, b = flame & 255;
            ASSERT_TRUE(r == 255 && g <= r && b <= 0x55)
                << "colour " << int(pixel(x, y)) << " at " << x << "," << y << " burns as " << std::hex << flame;
        }
    }
}

// The flight erases the arrow in BLACK at every frame: where its strokes
// passed, the picture is black already, so the streak is night, not a bar.
TEST_F(FortPicture, ArrowLeavesNoStreakOnTheNight) {
    std::vector<Line> strokes;
    for (int x = 245; x <= 349; ++x) {
        strokes.push_back({x, 319, x + 28, 319});
        strokes.push_back({x + 25, 313, x + 29, 319});
    }
    const platform::Screen picture = platform::screen();
    const auto streak = pixels_of(strokes);
    ASSERT_GT(streak.size(), 600u);
    for (const auto& [x, y] : streak) ASSERT_EQ(picture.at(x, y), BLACK) << x << "," << y;
}

TEST_F(FortPicture, NarrationAndPromptRead) {
    const double white = luminance(WHITE);
    for (int y = 0; y <= 35; ++y) {
        for (int x = 0; x < platform::screen_width; ++x) {
            ASSERT_GE(contrast(luminance(pixel(x, y)), white), 7.0) << x << "," << y;
        }
    }
    EXPECT_GE(contrast(luminance(LIGHTCYAN), luminance(BLACK)), 7.0) << "the released string";
    EXPECT_GE(contrast(luminance(LIGHTRED), luminance(BLACK)), 7.0) << "the arrow's shaft";
}

}  // namespace
