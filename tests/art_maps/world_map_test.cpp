// "world2.bgi" as the crossing scenes paint it: one ocean under every ship, GREEN seeds on land, labels.
#include <algorithm>
#include <array>
#include <numeric>

#include <gtest/gtest.h>

#include "art/maps/geo_data.h"
#include "art/maps/maps.h"
#include "art/maps/voyages.h"
#include "map_checks.h"
#include "platform/graphics.h"
#include "platform/screen.h"
#include "scenes/first_expedition/first_expedition.h"
#include "scenes/second_expedition/second_expedition.h"

namespace {

using map_checks::at;

constexpr int ocean_seed_x = 314, ocean_seed_y = 147;
// The cartouche that carries the two seeds no true map puts on land.
constexpr platform::Rect cartouche{133, 181, 169, 196};

class WorldMap : public ::testing::Test {
protected:
    void SetUp() override {
        map_checks::show_picture("world2.bgi");
        picture = map_checks::screen_pixels();
        ocean = map_checks::reached_from(ocean_seed_x, ocean_seed_y);
    }
    std::vector<std::uint8_t> picture;
    std::vector<bool> ocean;
};

TEST_F(WorldMap, OneOceanHoldsEveryPositionOfTheShips) {
    EXPECT_GT(std::count(ocean.begin(), ocean.end(), true), 100000);
    for (auto [x, y] : maps::voyage_positions())
        EXPECT_TRUE(ocean[at(x, y)]) << "a ship is put at (" << x << "," << y << ") off the ocean";
    // The westward voyage makes landfall: the land seed beside the last ship is not sea.
    EXPECT_FALSE(ocean[at(159, 125)]);
}

struct GreenSeed {
    int x, y;
    bool on_cartouche;
};

// Both paint routines' GREEN seeds.
constexpr GreenSeed green_seeds[] = {
    {100, 125, false}, {72, 126, false}, {159, 125, false}, {103, 90, false}, {131, 95, false},
    {106, 80, false},  {99, 76, false},  {117, 73, false},  {121, 104, false}, {100, 155, false},
    {120, 103, false}, {140, 186, true}, {154, 188, true}};

TEST_F(WorldMap, EachGreenSeedFillsALandRegionOfItsOwnAndNeverTheOcean) {
    const maps::LandMask mask = maps::read_mask(map_checks::data_folder() / "atlantic_mask.txt");
    const maps::Mercator projection = maps::world_projection();
    for (const GreenSeed& seed : green_seeds) {
        SCOPED_TRACE(::testing::Message() << "seed (" << seed.x << "," << seed.y << ")");
        ASSERT_NE(picture[at(seed.x, seed.y)], BLACK) << "the seed is on a coastline";
        const std::vector<bool> region = map_checks::reached_from(seed.x, seed.y);
        int pixels = 0, on_land = 0, outside_cartouche = 0;
        int in_ocean = 0;
        for (int i = 0; i < 640 * 480; ++i) {
            if (!region[i]) continue;
            ++pixels;
            if (ocean[i]) ++in_ocean;
            const int x = i % 640, y = i / 640;
            if (mask.is_land(projection.unproject({double(x), double(y)}))) ++on_land;
            if (x < cartouche.left || x > cartouche.right || y < cartouche.top || y > cartouche.bottom)
                ++outside_cartouche;
        }
        ASSERT_GT(pixels, 0);
        EXPECT_EQ(in_ocean, 0);
        if (seed.on_cartouche) {
            EXPECT_EQ(outside_cartouche, 0);
        } else {
            EXPECT_GT(on_land, pixels * 9 / 10) << "the region is not real land";
        }
    }
}

TEST_F(WorldMap, TheTwoGreenPixelsAreOffTheOceanAndNoFillReachesThem) {
    std::vector<bool> filled = ocean;
    for (const GreenSeed& seed : green_seeds) {
        const auto region = map_checks::reached_from(seed.x, seed.y);
        for (std::size_t i = 0; i < region.size(); ++i) filled[i] = filled[i] || region[i];
    }
    for (auto [x, y] : {std::pair{162, 188}, std::pair{163, 187}}) {
        EXPECT_FALSE(filled[at(x, y)]) << "(" << x << "," << y << ")";
        EXPECT_NE(picture[at(x, y)], LIGHTCYAN) << "(" << x << "," << y << ") is water";
    }
}

struct Painting {
    const char* name;
    void (*paint)();
    int seed_count;
};

class WorldMapPainted : public WorldMap, public ::testing::WithParamInterface<Painting> {};

TEST_P(WorldMapPainted, ColoursTheNewWorldAndLeavesTheOceanItsColour) {
    GetParam().paint();
    const auto& pixels = platform::screen().pixels;
    int green = 0, ocean_not_cyan = 0, ocean_green = 0;
    for (int i = 0; i < 640 * 480; ++i) {
        if (ocean[i] && pixels[i] != LIGHTCYAN) ++ocean_not_cyan;
        if (pixels[i] == GREEN) {
            ++green;
            if (ocean[i]) ++ocean_green;
        }
    }
    EXPECT_EQ(ocean_not_cyan, 0);
    EXPECT_EQ(ocean_green, 0);
    EXPECT_GT(green, 10000);
    for (int i = 0; i < GetParam().seed_count; ++i)
        EXPECT_EQ(pixels[at(green_seeds[i].x, green_seeds[i].y)], GREEN);
}

INSTANTIATE_TEST_SUITE_P(BothRoutines, WorldMapPainted,
                         ::testing::Values(Painting{"crossing", paint_crossing_map, 13},
                                           Painting{"return", paint_return_map, 9}),
                         [](const auto& info) { return std::string(info.param.name); });

struct Label {
    const char* text;
    int x, y;
    bool over_ocean;
};

TEST_F(WorldMap, LabelsLieOverLandOrOceanAsTheScenesSay) {
    const Label labels[] = {{"NEW WORLD", 20, 150, false}, {"CANADA", 60, 100, false},
                            {"FRANCE", 325, 130, false},   {"ATLANTIC", 176, 168, true},
                            {"OCEAN", 203, 182, true}};
    for (const Label& label : labels) {
        // The label's ink, drawn alone on a cleared screen as show_text draws it.
        clearviewport();
        settextstyle(SMALL_FONT, HORIZ_DIR, 6);
        setcolor(WHITE);
        outtextxy(label.x, label.y, label.text);
        int ink = 0, right = 0;
        for (int i = 0; i < 640 * 480; ++i) {
            if (platform::screen().pixels[i] != WHITE) continue;
            ++ink;
            // Over land means off the ocean: a lake inside the land counts as land.
            if (label.over_ocean == bool(ocean[i])) ++right;
        }
        ASSERT_GT(ink, 0);
        // James Bay, which is the ocean, takes a corner of "CANADA".
        EXPECT_GE(right, ink * 8 / 10) << label.text << ": " << right << " of " << ink;
    }
}

struct MapScene {
    const char* name;
    void (*paint)();
    void (*scene)();
};

class WorldMapScene : public ::testing::TestWithParam<MapScene> {};

// The WHITE labels and narration of each scene on this map, at its closing
// prompt, against the painted map under them (rows above the prompt).
TEST_P(WorldMapScene, WhiteTextReadsOnThePaintedMap) {
    map_checks::show_picture("world2.bgi");
    GetParam().paint();
    const std::vector<std::uint8_t> painted = map_checks::screen_pixels();
    // The later voyages sail the sprite the outward crossing captured.
    if (GetParam().scene != show_atlantic_crossing)
        map_checks::run_to_key_wait(show_atlantic_crossing, "");
    map_checks::run_to_key_wait(GetParam().scene, "");
    const auto& screen = platform::screen();
    int ink = 0, faint = 0;
    for (int i = 0; i < 640 * 460; ++i) {
        if (screen.pixels[i] != WHITE || painted[i] == WHITE) continue;
        ++ink;
        if (map_checks::contrast(screen.palette[WHITE], screen.palette[painted[i]]) < 3.0) ++faint;
    }
    EXPECT_GT(ink, 300);
    EXPECT_EQ(faint, 0) << faint << " of " << ink << " pixels";
}

INSTANTIATE_TEST_SUITE_P(
    ThreeScenes, WorldMapScene,
    ::testing::Values(MapScene{"outward", paint_crossing_map, show_atlantic_crossing},
                      MapScene{"return", paint_return_map, show_return_voyage},
                      MapScene{"four_ships", paint_return_map, show_four_ships}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WorldMap, PaletteShowsTheOceanTheNewWorldAndAShipOnTheWater) {
    const auto& palette = platform::screen().palette;
    EXPECT_EQ(picture[at(ocean_seed_x, ocean_seed_y)], LIGHTCYAN) << "the ocean's colour number";
    const std::uint32_t green = platform::hardware_to_rgb(palette[GREEN]);
    EXPECT_GT(green >> 8 & 0xFF, green >> 16 & 0xFF);
    EXPECT_GT(green >> 8 & 0xFF, green & 0xFF);
    // XOR on the ocean turns the ship's BROWN hull and WHITE sail into these.
    EXPECT_LT(map_checks::luminance(palette[BROWN ^ LIGHTCYAN]), 0.1) << "the hull is dark";
    EXPECT_GT(map_checks::luminance(palette[WHITE ^ LIGHTCYAN]), 0.6) << "the sail is light";
}

}  // namespace
