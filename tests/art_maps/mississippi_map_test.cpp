// "miss.bgi" under the claimed territory and the landing: the rivers, the rectangle, the bay, contrasts.
#include <cmath>

#include <gtest/gtest.h>

#include "art/maps/geo_data.h"
#include "art/maps/maps.h"
#include "map_checks.h"
#include "graphics/graphics.h"
#include "platform/screen.h"
#include "scenes/first_expedition/first_expedition.h"
#include "scenes/second_expedition/second_expedition.h"

namespace {

using map_checks::at;

// Holds "miss.bgi" against the geographic data it shows and against the two scenes drawn over it.
// Places go through the projection to pixels, whose colours are read from a copy of the bare
// picture. The scene tests take that copy first, because run_to_key_wait opens a fresh screen, and
// then compare the finished screen with it pixel by pixel. The rectangle here is the area that the
// river mouths, the river courses and the yellow frame are all checked against.
constexpr platform::Rect claimed{209, 93, 424, 323};

// The edges count as inside: a point rounded onto x = 209 or y = 323 still passes.
bool inside(platform::Rect r, map_checks::Pixel p) {
    return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
}

std::vector<std::uint8_t> mississippi_pixels() {
    map_checks::show_picture("miss.bgi");
    return map_checks::screen_pixels();
}

TEST(MississippiMap, MatagordaBayIsUnderTheMarkAndTheMouthWellEastOfIt) {
    const maps::LambertConic projection = maps::mississippi_projection();
    const auto bay = map_checks::pixel_of(projection.project(maps::matagorda_bay));
    EXPECT_EQ(bay.x, 350);
    EXPECT_EQ(bay.y, 319);
    const auto mouth = map_checks::pixel_of(projection.project(maps::mississippi_mouth));
    EXPECT_GT(mouth.x, 350 + 40);
    EXPECT_TRUE(inside(claimed, mouth));
    // The bay's shore: the Gulf's colour and a coastline within the mark's circle.
    const auto picture = mississippi_pixels();
    // The Gulf's colour is sampled from open sea at 93 W, 27 N, so the test does not depend on its
    // colour number.
    const auto gulf = map_checks::pixel_of(projection.project({-93.0, 27.0}));
    bool water = false, coast = false;
    // Searches the 11 by 11 pixels round the mark, x 345 to 355 and y 314 to 324; one pixel of
    // each kind is enough.
    for (int dy = -5; dy <= 5; ++dy)
        for (int dx = -5; dx <= 5; ++dx) {
            water = water || picture[at(350 + dx, 319 + dy)] == picture[at(gulf.x, gulf.y)];
            coast = coast || picture[at(350 + dx, 319 + dy)] == BLACK;
        }
    EXPECT_TRUE(water);
    EXPECT_TRUE(coast);
}

TEST(MississippiMap, TheThreeRiversAreDrawnAndTheMississippiAndMissouriLieInTheRectangle) {
    const maps::LambertConic projection = maps::mississippi_projection();
    const auto rivers = maps::read_lines(map_checks::data_folder() / "mississippi_rivers.txt");
    ASSERT_GE(rivers.size(), 3u);
    const auto picture = mississippi_pixels();
    // Reads the picture without a bounds check, so each place passed in must project onto the
    // screen.
    const auto colour_at = [&](maps::GeoPoint place) {
        const auto p = map_checks::pixel_of(projection.project(place));
        return picture[at(p.x, p.y)];
    };
    // The rivers' colour: halfway up the Mississippi.
    const std::uint8_t river_colour = colour_at(rivers[0].points[rivers[0].points.size() / 2]);
    const std::uint8_t land_colour = colour_at({-100.0, 40.0});
    // If the rivers had the land's colour, the count below would pass on bare land, so the test
    // stops here.
    ASSERT_NE(river_colour, land_colour);
    int drawn = 0, points = 0;
    for (const maps::GeoLine& river : rivers) {
        // The Ohio is the line that reaches Pittsburgh; its headwaters lie east of the rectangle.
        const bool ohio = river.points.back().lon > -81;
        for (const maps::GeoPoint& place : river.points) {
            ++points;
            if (colour_at(place) == river_colour) ++drawn;
            const auto p = map_checks::pixel_of(projection.project(place));
            if (!ohio) {
                EXPECT_TRUE(inside(claimed, p)) << place.lon << " " << place.lat;
            }
        }
        // Only the first point of this line is held to the rectangle, so the data must store it
        // with the Pittsburgh end last.
        if (ohio) {
            EXPECT_TRUE(inside(claimed, map_checks::pixel_of(projection.project(river.points.front()))));
        }
    }
    // One point in ten may miss the colour: of 200 points, at least 181 must match.
    EXPECT_GT(drawn, points * 9 / 10) << "the rivers' places carry the rivers' colour";
}

// The scene's colour-0 drawing (rows above the key prompt) against the map under it.
void expect_black_drawing_reads(const std::vector<std::uint8_t>& picture) {
    const auto& screen = platform::screen();
    int ink = 0, faint = 0;
    for (int i = 0; i < 640 * 460; ++i) {
        // Counts a pixel only if the scene turned it black; the map's own black lines are equal in
        // both and are skipped.
        if (screen.pixels[i] == picture[i] || screen.pixels[i] != BLACK) continue;
        ++ink;
        // The contrast is taken between palette entries, not colour numbers, so both numbers go
        // through the palette first.
        if (map_checks::contrast(screen.palette[BLACK], screen.palette[picture[i]]) < 3.0) ++faint;
    }
    // Without this floor a scene that drew nothing would pass, having no faint pixels.
    EXPECT_GT(ink, 300);
    EXPECT_EQ(faint, 0) << faint << " of " << ink << " pixels read at less than 3:1";
}

TEST(MississippiMap, TheClaimedAreasCaptionReadsAndTheRectangleStandsOut) {
    const auto picture = mississippi_pixels();
    map_checks::run_to_key_wait(show_claimed_area_map, "");
    expect_black_drawing_reads(picture);
    // The yellow rectangle against the land and the Gulf it crosses.
    const auto& palette = platform::screen().palette;
    for (int x = claimed.left; x <= claimed.right; x += 5) {
        // Samples the rows just outside the rectangle, 92 and 324, at every fifth column from 209
        // to 424, because the map's colour there is what the frame is seen against.
        for (int y : {claimed.top - 1, claimed.bottom + 1}) {
            const std::uint8_t under = picture[at(x, y)];
            // Judges only samples that match one of two reference pixels of the map; a river or
            // coastline crossing the edge is passed over.
            if (under == picture[at(0, 300)] || under == picture[at(300, 200)]) {
                EXPECT_GE(map_checks::contrast(palette[11], palette[under]), 3.0) << x << "," << y;
            }
        }
    }
}

TEST(MississippiMap, TheLandingMarkAndLabelRead) {
    const auto picture = mississippi_pixels();
    map_checks::run_to_key_wait(show_landing_map, "");
    expect_black_drawing_reads(picture);
}

TEST(MississippiMap, ColourElevenIsTheYellowTheCaptionNames) {
    map_checks::show_picture("miss.bgi");
    // The value holds red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7. 0xFFFF55 passes
    // all three limits, while 0xAA5500 fails on green.
    const std::uint32_t rgb = platform::hardware_to_rgb(platform::screen().palette[11]);
    EXPECT_GE(rgb >> 16 & 0xFF, 0xAAu);
    EXPECT_GE(rgb >> 8 & 0xFF, 0xAAu);
    EXPECT_LE(rgb & 0xFF, 0x55u);
}

}  // namespace
