// Tests of the hunt's and the death's pictures as the shot sequence composes them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "picture/picture_file.h"
#include "graphics/fonts.h"
#include "graphics/graphics.h"
#include "tests/art_pictures/art_harness.h"

namespace {

using art_test::contrast;
using art_test::luminance;
using art_test::pixel;

struct Target {
    const char* standing;
    int standing_row;
    const char* fallen;
    int fallen_row;
};

class ShotTargets : public ::testing::TestWithParam<Target> {};

// The shot's BLACK fill from (95,285) must take the standing figure and stop
// at its outline: afterwards the target's rectangle shows the woodland of the
// hunter picture or black, nothing of the figure, and nothing else changed;
// only the run on row 251 stands, until the shot's line clears it.
TEST_P(ShotTargets, FillTakesTheFigureAndLeavesOnlyTheRun) {
    const Target target = GetParam();
    art_test::ArtSession art;
    art_test::show_picture("hunter.bgi", 0);
    const platform::Screen woodland = platform::screen();
    art_test::show_picture(target.standing, target.standing_row);
    const platform::Screen standing = platform::screen();

    ASSERT_NE(pixel(95, 285), BLACK);
    for (int x = 27; x <= 32; ++x) ASSERT_NE(pixel(x, 251), BLACK) << x;

    setfillstyle(SOLID_FILL, BLACK);
    floodfill(95, 285, BLACK);
    int painted = 0;
    for (int y = 0; y < platform::screen_height; ++y) {
        for (int x = 0; x < platform::screen_width; ++x) {
            const std::uint8_t now = pixel(x, y);
            if (now != standing.at(x, y)) ++painted;
            if (y == 251 && x >= 27 && x <= 32) {
                EXPECT_EQ(now, standing.at(x, y)) << "the run is outside the fill at " << x;
                continue;
            }
            ASSERT_TRUE(now == BLACK || now == woodland.at(x, y))
                << "a piece of the figure is left standing at " << x << "," << y;
        }
    }
    EXPECT_GT(painted, 2000) << "the fill painted too little to be the figure";

    setcolor(BLACK);
    line(27, 251, 32, 251);
    for (int x = 27; x <= 32; ++x) EXPECT_EQ(pixel(x, 251), BLACK);
}

// The bullet (WHITE, erased in BLACK) flies from the muzzle to (112,265):
// most of its way must lie on a mid tone where both it and its trail show.
TEST_P(ShotTargets, BulletAndTrailShowAlongMostOfThePath) {
    const Target target = GetParam();
    art_test::ArtSession art;
    art_test::show_picture("hunter.bgi", 0);
    art_test::show_picture(target.standing, target.standing_row);
    int frames = 0, visible = 0;
    for (int x = 500, y = 71; x >= 112; x -= 2, ++y, ++frames) {
        const double under = luminance(pixel(x, y));
        if (contrast(under, luminance(WHITE)) >= 3.0 && contrast(under, luminance(BLACK)) >= 1.8) {
            ++visible;
        }
    }
    EXPECT_EQ(frames, 195);
    EXPECT_GE(visible * 10, frames * 6) << visible << " of " << frames << " frames show";
}

INSTANTIATE_TEST_SUITE_P(HuntAndDeath, ShotTargets,
                         ::testing::Values(Target{"deer.bgi", 188, "deaddeer.bgi", 300},
                                           Target{"vorel.bgi", 160, "deadvor.bgi", 280}),
                         [](const auto& info) { return info.index == 0 ? "deer" : "explorer"; });

// The WHITE texts drawn over the pictures after the shot: every pixel of the
// rows they cover must leave them readable.
struct TextRows {
    const char* name;
    Target target;
    int top, bottom;  // rows the text's lines cover
};

class NarrationRows : public ::testing::TestWithParam<TextRows> {};

TEST_P(NarrationRows, StayDarkBehindWhiteText) {
    const TextRows rows = GetParam();
    art_test::ArtSession art;
    art_test::show_picture("hunter.bgi", 0);
    art_test::show_picture(rows.target.standing, rows.target.standing_row);
    setfillstyle(SOLID_FILL, BLACK);
    floodfill(95, 285, BLACK);
    art_test::show_picture(rows.target.fallen, rows.target.fallen_row);
    int poor = 0, total = 0;
    for (int y = rows.top; y <= rows.bottom; ++y) {
        for (int x = 0; x < platform::screen_width; ++x, ++total) {
            if (contrast(luminance(pixel(x, y)), luminance(WHITE)) < 4.5) ++poor;
        }
    }
    EXPECT_LE(poor * 100, total) << poor << " of " << total << " pixels are too light";
}

INSTANTIATE_TEST_SUITE_P(Captions, NarrationRows,
                         ::testing::Values(TextRows{"hunt",
                                                    {"deer.bgi", 188, "deaddeer.bgi", 300},
                                                    220,
                                                    220 + 2 * (graphics::fonts::stroked_height(6) + 2)},
                                           TextRows{"death",
                                                    {"vorel.bgi", 160, "deadvor.bgi", 280},
                                                    100,
                                                    220 + 2 * (graphics::fonts::stroked_height(7) + 2)}),
                         [](const auto& info) { return std::string(info.param.name); });

// The last picture loaded colours the whole screen, so all five agree.
TEST(HuntingPalette, IsOneForAllFivePictures) {
    const char* names[] = {"hunter.bgi", "deer.bgi", "deaddeer.bgi", "vorel.bgi", "deadvor.bgi"};
    std::vector<picture_file::Palette> palettes;
    for (const char* name : names) {
        const auto decoded = picture_file::read_picture(art_test::data_folder() / name);
        ASSERT_TRUE(decoded) << name << ": " << decoded.reason();
        palettes.push_back(decoded->palette);
    }
    for (const auto& palette : palettes) {
        EXPECT_EQ(palette.count, 16);
        EXPECT_EQ(palette.entries, palettes[0].entries);
    }
    EXPECT_EQ(palettes[0].entries[BLACK], 0);
    EXPECT_EQ(palettes[0].entries[WHITE], 63);
}

// Each file has the size and place the scenes assume; a standing target fits
// in one piece, since a banded picture must start at row 0.
TEST(HuntingPictures, FitTheirPlaces) {
    struct Placed {
        const char* name;
        int top;
    };
    for (const Placed p : {Placed{"hunter.bgi", 0}, Placed{"deer.bgi", 188}, Placed{"deaddeer.bgi", 300},
                           Placed{"vorel.bgi", 160}, Placed{"deadvor.bgi", 280}}) {
        const auto decoded = picture_file::read_picture(art_test::data_folder() / p.name);
        ASSERT_TRUE(decoded) << p.name << ": " << decoded.reason();
        EXPECT_LE(p.top + decoded->height, platform::screen_height) << p.name;
        if (p.top > 0) {
            EXPECT_LE(decoded->height, picture_file::one_piece_max_bottom + 1) << p.name;
        }
    }
}

// The gun: a line of gun-metal pixels from the muzzle up to the right, as far
// as the hand that holds it, and the background just beyond the muzzle.
TEST(HunterPicture, MuzzleIsWhereTheBulletStarts) {
    art_test::ArtSession art;
    art_test::show_picture("hunter.bgi", 0);
    const std::uint8_t barrel = pixel(500, 71);
    for (int step = 0; step < 20; step += 2) EXPECT_EQ(pixel(500 + step, 71 - step / 2), barrel) << step;
    EXPECT_NE(pixel(497, 72), barrel);
    EXPECT_NE(pixel(496, 73), barrel);
}

}  // namespace
