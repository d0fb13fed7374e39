// "world2.bgi" as the crossing scenes paint it: one ocean under every ship, the Gulf inset, GREEN seeds on land, labels.
#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <span>

#include <gtest/gtest.h>

#include "art/maps/geo_data.h"
#include "art/maps/locate.h"
#include "art/maps/maps.h"
#include "art/maps/voyages.h"
#include "map_checks.h"
#include "graphics/graphics.h"
#include "platform/screen.h"
#include "scenes/first_expedition/first_expedition.h"
#include "scenes/second_expedition/second_expedition.h"

namespace {

using map_checks::at;

constexpr int ocean_seed_x = 314, ocean_seed_y = 147;
constexpr platform::Rect gulf = maps::gulf_inset;

bool inside_gulf(int x, int y) { return x > gulf.left && x < gulf.right && y > gulf.top && y < gulf.bottom; }
bool on_gulf_frame(int x, int y) {
    return !inside_gulf(x, y) && x >= gulf.left && x <= gulf.right && y >= gulf.top && y <= gulf.bottom;
}

// The place a pixel shows, through the inset inside its frame.
maps::GeoPoint place_of(int x, int y) {
    return (inside_gulf(x, y) ? maps::gulf_inset_projection() : maps::world_projection())
        .unproject({double(x), double(y)});
}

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

// Every put lies on the one ocean, or on the Gulf inset's water, or (where
// the last ship sails into the inset) on its frame; the inset's water is
// water on the map and in the land mask, and the fill never enters it.
TEST_F(WorldMap, OneOceanOrTheGulfsWaterHoldsEveryPositionOfTheShips) {
    const maps::LandMask mask = maps::read_mask(map_checks::data_folder() / "atlantic_mask.txt");
    EXPECT_GT(std::count(ocean.begin(), ocean.end(), true), 100000);
    int in_gulf = 0, on_frame = 0;
    for (auto [x, y] : maps::voyage_positions()) {
        SCOPED_TRACE(::testing::Message() << "a ship put at (" << x << "," << y << ")");
        if (inside_gulf(x, y)) {
            ++in_gulf;
            EXPECT_FALSE(ocean[at(x, y)]) << "the ocean's fill entered the inset";
            EXPECT_EQ(picture[at(x, y)], LIGHTCYAN);
            EXPECT_FALSE(mask.is_land(place_of(x, y)));
        } else if (on_gulf_frame(x, y)) {
            ++on_frame;
        } else {
            EXPECT_TRUE(ocean[at(x, y)]) << "off the ocean";
        }
    }
    EXPECT_GT(in_gulf, 30) << "the last ship sails into the Gulf";
    EXPECT_LE(on_frame, 6) << "the ship crosses the frame, it does not sail along it";
    // The westward voyage makes landfall: the land seed beside the last ship is not sea.
    EXPECT_FALSE(ocean[at(159, 125)]);
}

TEST_F(WorldMap, TheLastShipRunsAgroundAtMatagordaBay) {
    ASSERT_TRUE(inside_gulf(113, 176));
    EXPECT_LT(maps::distance_km(place_of(113, 176), {-96.4, 28.4}), 200.0);
    // The wreck mark (108..114, 172..177) stands on the Texas coast: land and water both under it.
    int land = 0, water = 0;
    for (int y = 172; y <= 177; ++y)
        for (int x = 108; x <= 114; ++x) (picture[at(x, y)] == LIGHTCYAN ? water : land) += 1;
    EXPECT_GT(land, 0);
    EXPECT_GT(water, 0);
}

// The inset reads: the 14-px ship is under a fifth of its height, north is
// within 15 degrees of up, Matagorda Bay and the Mississippi's mouth are
// inside it, and the wreck mark's dark strokes stand 3:1 against the sea and
// the land round them on the four ships' map.
TEST_F(WorldMap, TheGulfInsetIsLargeNorthUpAndHoldsTheBayAndTheMouth) {
    EXPECT_LT(14.0 / (gulf.bottom - gulf.top - 1), 0.2);
    const maps::Mercator projection = maps::gulf_inset_projection();
    const maps::ScreenPoint a = projection.project({-92.0, 27.0}), b = projection.project({-92.0, 29.0});
    const double off_up = std::abs(std::atan2(b.x - a.x, a.y - b.y)) * 180 / 3.141592653589793;
    EXPECT_LT(off_up, 15.0);
    for (const maps::GeoPoint place : {maps::matagorda_bay, maps::mississippi_mouth}) {
        const auto p = map_checks::pixel_of(projection.project(place));
        EXPECT_TRUE(p.x > gulf.left + 3 && p.x < gulf.right - 3 && p.y > gulf.top + 3 && p.y < gulf.bottom - 3)
            << "(" << p.x << "," << p.y << ")";
    }
    paint_return_map();
    const auto& palette = platform::screen().palette;
    for (const int ground : {int(LIGHTCYAN), int(platform::screen().at(100, 155))})
        EXPECT_GE(map_checks::contrast(palette[BROWN], palette[ground]), 3.0) << "against colour " << ground;
}

struct GreenSeed {
    int x, y;
    bool in_gulf;
};

// Both paint routines' GREEN seeds.
constexpr GreenSeed green_seeds[] = {{100, 125, false}, {72, 126, false}, {159, 125, false}, {103, 90, false},
                                     {131, 95, false},  {106, 80, false}, {99, 76, false},   {117, 73, false},
                                     {121, 104, false}, {100, 155, true}, {120, 103, false}, {140, 186, true},
                                     {154, 188, true}};
// The crossing's last two seeds lie under the last ship's course in the inset's
// Gulf: they stand on its scale bar, in colour 0, so their fills do nothing.
constexpr int seeds_on_the_scale_bar = 2;

// Each seed fills a coastline-closed region of real North American land: on
// the main map, or (the one of the crossing's own, on Texas) inside the inset.
TEST_F(WorldMap, EachGreenSeedFillsARegionOfRealNewWorldLandAndNeverTheOcean) {
    const maps::LandMask mask = maps::read_mask(map_checks::data_folder() / "atlantic_mask.txt");
    for (const GreenSeed& seed : std::span(green_seeds).first(std::size(green_seeds) - seeds_on_the_scale_bar)) {
        SCOPED_TRACE(::testing::Message() << "seed (" << seed.x << "," << seed.y << ")");
        ASSERT_NE(picture[at(seed.x, seed.y)], BLACK) << "the seed is on a coastline";
        EXPECT_EQ(inside_gulf(seed.x, seed.y), seed.in_gulf);
        const std::vector<bool> region = map_checks::reached_from(seed.x, seed.y);
        int pixels = 0, on_land = 0, leaving_inset = 0, in_ocean = 0;
        double lon = 0;
        for (int i = 0; i < 640 * 480; ++i) {
            if (!region[i]) continue;
            ++pixels;
            if (ocean[i]) ++in_ocean;
            const int x = i % 640, y = i / 640;
            const maps::GeoPoint place = place_of(x, y);
            lon += place.lon;
            if (mask.is_land(place)) ++on_land;
            if (inside_gulf(x, y) != seed.in_gulf) ++leaving_inset;
        }
        ASSERT_GT(pixels, 0);
        EXPECT_EQ(in_ocean, 0);
        EXPECT_EQ(leaving_inset, 0) << "the region crosses the inset's frame";
        EXPECT_GT(on_land, pixels * 9 / 10) << "the region is not real land";
        EXPECT_LT(lon / pixels, -50) << "the region is not in the New World";
    }
    for (const GreenSeed& seed : std::span(green_seeds).last(seeds_on_the_scale_bar)) {
        EXPECT_TRUE(inside_gulf(seed.x, seed.y));
        EXPECT_EQ(picture[at(seed.x, seed.y)], BLACK) << "(" << seed.x << "," << seed.y << ") off the scale bar";
    }
}

// The crossing's two GREEN pixels fall on the inset's scale bar, off the ocean
// and the Gulf's water: two pixels of the bar turn GREEN, and nothing else.
TEST_F(WorldMap, TheTwoGreenPixelsLieOnTheInsetsScaleBar) {
    for (auto [x, y] : {std::pair{162, 188}, std::pair{163, 187}}) {
        SCOPED_TRACE(::testing::Message() << "(" << x << "," << y << ")");
        EXPECT_FALSE(ocean[at(x, y)]);
        EXPECT_EQ(picture[at(x, y)], BLACK);
        EXPECT_TRUE(inside_gulf(x, y));
    }
    paint_crossing_map();
    EXPECT_EQ(platform::screen().at(162, 188), GREEN);
    EXPECT_EQ(platform::screen().at(163, 187), GREEN);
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
    const int filling = std::min<int>(GetParam().seed_count, std::size(green_seeds) - seeds_on_the_scale_bar);
    for (int i = 0; i < filling; ++i) EXPECT_EQ(pixels[at(green_seeds[i].x, green_seeds[i].y)], GREEN);
}

// Land no fill reaches is the New World's GREEN in the Americas and Greenland
// and the Old World's colour in Europe, Africa and Asia, on both crossings;
// the places the inset hides are left out, the inset's own land is below.
TEST_P(WorldMapPainted, TheNewWorldIsGreenAndTheOldWorldItsOwnColour) {
    GetParam().paint();
    struct Place {
        const char* name;
        maps::GeoPoint where;
        bool new_world;
    };
    const Place places[] = {{"Nova Scotia", {-63.0, 45.1}, true},   {"Prince Edward Island", {-63.3, 46.4}, true},
                            {"Maine", {-69.2, 45.3}, true},         {"Vermont", {-72.6, 44.0}, true},
                            {"Massachusetts", {-72.0, 42.4}, true}, {"Newfoundland", {-56.0, 48.6}, true},
                            {"Greenland", {-45.0, 64.0}, true},     {"Brazil", {-50.0, -10.0}, true},
                            {"Argentina", {-65.0, -35.0}, true},    {"Venezuela", {-66.0, 7.5}, true},
                            {"Panama", {-80.5, 8.5}, true},         {"Spain", {-4.0, 40.0}, false},
                            {"Germany", {10.0, 51.0}, false},       {"Nigeria", {8.0, 9.0}, false},
                            {"the Sahara", {10.0, 25.0}, false},    {"South Africa", {24.0, -30.0}, false}};
    const std::uint8_t old_world = picture[at(325 + 10, 151)];  // beside La Rochelle, inland
    int shown = 0;
    for (const Place& place : places) {
        const auto p = map_checks::pixel_of(maps::world_projection().project(place.where));
        if (p.y > maps::world_title_band_bottom && p.y < 480 && p.x >= 0 && p.x < 640 && !inside_gulf(p.x, p.y) &&
            !on_gulf_frame(p.x, p.y)) {
            ++shown;
            EXPECT_EQ(platform::screen().at(p.x, p.y), place.new_world ? std::uint8_t{GREEN} : old_world)
                << place.name << " at (" << p.x << "," << p.y << ")";
        }
    }
    EXPECT_GE(shown, 10);
    EXPECT_NE(old_world, GREEN);
    EXPECT_NE(platform::screen().palette[old_world], platform::screen().palette[GREEN]);
}

// The inset's land that only the crossing's own seed colours is, on the return
// map, a land colour of its own: neither the New World's GREEN nor the Old World's.
TEST_F(WorldMap, TheInsetsLandIsPaleNewWorldUntilTheCrossingColoursIt) {
    const std::uint8_t old_world = picture[at(335, 151)];
    const std::uint8_t texas = picture[at(100, 155)];
    EXPECT_NE(texas, GREEN);
    EXPECT_NE(platform::screen().palette[texas], platform::screen().palette[old_world]);
    EXPECT_NE(platform::screen().palette[texas], platform::screen().palette[GREEN]);
    paint_return_map();
    EXPECT_EQ(platform::screen().at(100, 155), texas);
    map_checks::show_picture("world2.bgi");
    paint_crossing_map();
    EXPECT_EQ(platform::screen().at(100, 155), GREEN);
}

TEST_F(WorldMap, TheOutwardMapColoursVisiblyMoreThanTheReturnMap) {
    const auto green_after = [](void (*paint)()) {
        map_checks::show_picture("world2.bgi");
        paint();
        const auto pixels = map_checks::screen_pixels();
        return std::count(pixels.begin(), pixels.end(), GREEN);
    };
    const auto outward = green_after(paint_crossing_map), back = green_after(paint_return_map);
    EXPECT_GT(outward - back, 400) << outward << " against " << back;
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
    const Label labels[] = {{"NEW WORLD", 20, 150, false},
                            {"CANADA", 60, 100, false},
                            {"FRANCE", 325, 130, false},
                            {"ATLANTIC", 176, 168, true},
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

struct WorldMapCase {
    const char* name;
    void (*paint)();
    void (*scene)();
};

class WorldMapScene : public ::testing::TestWithParam<WorldMapCase> {};

// The WHITE labels and narration of each scene on this map, at its closing
// prompt, against the painted map under them (rows above the prompt).
TEST_P(WorldMapScene, WhiteTextReadsOnThePaintedMap) {
    map_checks::show_picture("world2.bgi");
    GetParam().paint();
    const std::vector<std::uint8_t> painted = map_checks::screen_pixels();
    // The later voyages sail the sprite the outward crossing captured.
    if (GetParam().scene != show_atlantic_crossing) map_checks::run_to_key_wait(show_atlantic_crossing, "");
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

INSTANTIATE_TEST_SUITE_P(ThreeScenes, WorldMapScene,
                         ::testing::Values(WorldMapCase{"outward", paint_crossing_map, show_atlantic_crossing},
                                           WorldMapCase{"return", paint_return_map, show_return_voyage},
                                           WorldMapCase{"four_ships", paint_return_map, show_four_ships}),
                         [](const auto& info) { return std::string(info.param.name); });

// The narration and the captions stand on the title band: one colour, the
// colour the erased captions are drawn in, so at the four ships' last prompt
// the band holds nothing but the closing lines.
TEST(WorldMapBand, ErasedCaptionsLeaveNothingOnThePlainBand) {
    map_checks::show_picture("world2.bgi");
    const std::vector<std::uint8_t> picture = map_checks::screen_pixels();
    for (int y = 0; y <= maps::world_title_band_bottom; ++y)
        for (int x = 0; x < 640; ++x) ASSERT_EQ(picture[at(x, y)], BLACK) << "(" << x << "," << y << ")";
    map_checks::run_to_key_wait(show_atlantic_crossing, "");
    map_checks::run_to_key_wait(show_four_ships, "");
    const auto& screen = platform::screen();
    // The closing lines alone, drawn as the scene draws them.
    const std::vector<std::uint8_t> final_screen = map_checks::screen_pixels();
    clearviewport();
    settextstyle(SMALL_FONT, HORIZ_DIR, 6);
    setcolor(WHITE);
    outtextxy(5, 0, "THE LAST SHIP, WITH LA VOREL ON BOARD, RAN AGROUND FAR TO");
    outtextxy(5, 19, "THE WEST OF THE MOUTH OF THE MISSISSIPPI RIVER.");
    int other = 0, lightning = 0;
    for (int y = 0; y <= maps::world_title_band_bottom; ++y)
        for (int x = 0; x < 640; ++x) {
            const std::uint8_t drawn = final_screen[at(x, y)];
            if (drawn == screen.pixels[at(x, y)]) continue;
            // The lightning starts in the band's foot, drawn and erased like the captions.
            if (y >= 38 && drawn == BLACK)
                ++lightning;
            else
                ++other;
        }
    EXPECT_EQ(other, 0) << "pixels in the band other than the closing lines";
    EXPECT_LT(lightning, 20);
}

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
