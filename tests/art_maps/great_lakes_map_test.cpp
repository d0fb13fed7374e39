// "gtlakes.bgi" under Fort Frontenac and the Griffon's wreck: Kingston's pixel, the inset's water, contrasts.
#include <cmath>

#include <gtest/gtest.h>

#include "art/maps/maps.h"
#include "map_checks.h"
#include "graphics/graphics.h"
#include "platform/screen.h"
#include "scenes/first_expedition/first_expedition.h"

namespace {

using map_checks::at;

std::vector<std::uint8_t> great_lakes_pixels() {
    map_checks::show_picture("gtlakes.bgi");
    return map_checks::screen_pixels();
}

// The colour number of open water: the map's colour where Lake Superior is widest.
std::uint8_t water_colour(const std::vector<std::uint8_t>& picture) {
    const auto superior = map_checks::pixel_of(maps::great_lakes_projection().project({-87.0, 47.6}));
    return picture[at(superior.x, superior.y)];
}

TEST(GreatLakesMap, KingstonIsAtTheFortsPixelOnTheShoreOfLakeOntario) {
    const auto kingston = map_checks::pixel_of(maps::great_lakes_projection().project(maps::kingston));
    EXPECT_EQ(kingston.x, 562);
    EXPECT_EQ(kingston.y, 287);
    const auto picture = great_lakes_pixels();
    const std::uint8_t water = water_colour(picture);
    EXPECT_NE(picture[at(562, 287)], water) << "the fort stands on land";
    bool lake_near = false;
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx) lake_near = lake_near || picture[at(562 + dx, 287 + dy)] == water;
    EXPECT_TRUE(lake_near) << "Lake Ontario lies beside the fort";
}

TEST(GreatLakesMap, TheGriffonsMarkLiesOnTheInsetsWaterAndIsFilledWhole) {
    const auto picture = great_lakes_pixels();
    const std::uint8_t water = water_colour(picture);
    const platform::Rect inset = maps::griffon_inset;
    // The disc and its ring (radius 11) on open water inside the inset's frame.
    for (int y = 399 - 12; y <= 399 + 12; ++y)
        for (int x = 460 - 12; x <= 460 + 12; ++x) {
            if (std::hypot(x - 460, y - 399) > 12) continue;
            ASSERT_TRUE(x > inset.left && x < inset.right && y > inset.top && y < inset.bottom);
            EXPECT_EQ(picture[at(x, y)], water) << "(" << x << "," << y << ")";
        }
    // The inset's place on the main map is northern Lake Michigan, where the Griffon was lost.
    const maps::GeoPoint place = maps::griffon_inset_projection().unproject({460, 399});
    EXPECT_NEAR(place.lat, 45.4, 0.3);
    EXPECT_NEAR(place.lon, -86.5, 0.4);

    map_checks::run_to_key_wait(show_griffon_wreck_map, "");
    int unfilled = 0;
    for (int y = 399 - 9; y <= 399 + 9; ++y)
        for (int x = 460 - 9; x <= 460 + 9; ++x)
            if (std::hypot(x - 460, y - 399) <= 9 && x != 460 && y != 399 && platform::screen().at(x, y) != LIGHTCYAN)
                ++unfilled;
    EXPECT_EQ(unfilled, 0) << "the mark's fill stopped short of its ring";
}

TEST(GreatLakesMap, TheInsetCoversNoLakeOfTheMainMap) {
    // The main map drawn alone: what the inset's frame hides is land.
    const maps::LambertConic main = maps::great_lakes_projection();
    const auto mask = maps::read_mask(map_checks::data_folder() / "great_lakes_mask.txt");
    const platform::Rect inset = maps::griffon_inset;
    int water = 0;
    for (int y = inset.top; y <= inset.bottom; ++y)
        for (int x = inset.left; x <= inset.right; ++x)
            if (!mask.is_land(main.unproject({double(x), double(y)}))) ++water;
    EXPECT_LT(water, 20);
}

// Every pixel the scene draws over the map in its light colours (WHITE,
// LIGHTBLUE, LIGHTCYAN; rows above the key prompt) against the map's pixel under it.
void expect_labels_read(const std::vector<std::uint8_t>& picture, double at_least) {
    const auto& screen = platform::screen();
    int ink = 0, faint = 0;
    for (int i = 0; i < 640 * 460; ++i) {
        const std::uint8_t drawn = screen.pixels[i];
        if (drawn == picture[i] || (drawn != WHITE && drawn != LIGHTBLUE && drawn != LIGHTCYAN)) continue;
        ++ink;
        if (map_checks::contrast(screen.palette[drawn], screen.palette[picture[i]]) < at_least) {
            ++faint;
            ADD_FAILURE() << "colour " << int(drawn) << " over " << int(picture[i]) << " at (" << i % 640 << ","
                          << i / 640 << ")";
        }
    }
    EXPECT_GT(ink, 200);
    EXPECT_EQ(faint, 0) << faint << " of " << ink << " pixels read at less than " << at_least << ":1";
}

TEST(GreatLakesMap, FortFrontenacsNarrationLabelArrowAndMarkRead) {
    const auto picture = great_lakes_pixels();
    map_checks::run_to_key_wait(show_fort_frontenac, "x");
    expect_labels_read(picture, 3.0);
}

TEST(GreatLakesMap, TheGriffonsLabelReads) {
    const auto picture = great_lakes_pixels();
    map_checks::run_to_key_wait(show_griffon_wreck_map, "");
    // The disc is ringed in black; its label stands on the main map.
    expect_labels_read(picture, 3.0);
}

TEST(GreatLakesMap, TheNarrationsCornerIsQuiet) {
    // Under the seven narration lines: land, no rivers, a few small lakes.
    const auto picture = great_lakes_pixels();
    int other = 0, all = 0;
    for (int y = 225; y < 340; ++y)
        for (int x = 0; x < 200; ++x, ++all)
            if (picture[at(x, y)] != picture[at(5, 300)]) ++other;
    EXPECT_LT(other, all / 50);
}

}  // namespace
