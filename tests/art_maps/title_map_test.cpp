// The title map of Canada as title_map draws it: fills inside the outline, the right places left white.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "art/maps/maps.h"
#include "frame/title.h"
#include "map_checks.h"
#include "graphics/graphics.h"
#include "platform/screen.h"
#include "tests/support/files.h"

namespace {

using map_checks::at;

// Draws the title map afresh for each fixture test and checks which pixels carry colour: none
// outside the frame, LIGHTRED on Canadian land, and 0 on water and neighbouring countries. Places
// are turned into pixels with the same title_projection the map library offers. The last test
// needs no screen; it compares the generated header in the build folder with what the generator
// makes from the data now.
class TitleMap : public ::testing::Test {
protected:
    void SetUp() override {
        int driver = DETECT, mode = 0;
        initgraph(&driver, &mode, "");
        title_map();
    }
    // Reads the single pixel under the place, so a place used here must lie well away from shores
    // and borders.
    std::uint8_t colour_at(maps::GeoPoint place) const {
        const auto p = map_checks::pixel_of(maps::title_projection().project(place));
        return platform::screen().at(p.x, p.y);
    }
};

TEST_F(TitleMap, EverythingLiesWithinItsFrame) {
    int outside = 0;
    // Looks at the whole screen, and any colour but 0 counts, outlines as well as fills. Columns
    // 82 and 610 and rows 51 and 366 still belong to the frame.
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            if (platform::screen().at(x, y) != 0 && (x < 82 || x > 610 || y < 51 || y > 366)) ++outside;
    EXPECT_EQ(outside, 0);
}

struct Place {
    const char* name;
    maps::GeoPoint at;
    bool filled;
};

TEST_F(TitleMap, TheLandIsFilledAndTheWatersAndNeighboursLeftWhite) {
    const Place places[] = {
        {"Manitoba", {-98, 55}, true},
        {"Quebec", {-72, 52}, true},
        {"British Columbia", {-123, 55}, true},
        {"Nunavut", {-95, 65}, true},
        {"Baffin Island", {-72, 68}, true},
        {"Newfoundland", {-56, 48.5}, true},
        {"Ellesmere Island", {-80, 80}, true},
        {"Vancouver Island", {-125.5, 49.7}, true},
        {"Nova Scotia", {-63.5, 45.2}, true},
        {"Victoria Island", {-110, 71}, true},
        {"Hudson Bay", {-85, 60}, false},
        {"Lake Superior", {-87.5, 47.7}, false},
        {"Lake Huron", {-82.9, 44.9}, false},
        {"Lake Ontario", {-77.8, 43.6}, false},
        {"Lake Superior, Canadian waters", {-86.5, 48.2}, false},
        {"Great Bear Lake", {-121.5, 65.8}, false},
        {"Great Slave Lake", {-114.3, 61.6}, false},
        {"Alaska", {-150, 65}, false},
        {"Maine", {-69, 45.3}, false},
        {"Greenland", {-45, 75}, false},
        {"Baffin Bay", {-65, 73}, false},
    };
    // An unfilled place must be exactly 0, so a sample that lands on an outline fails too.
    for (const Place& place : places) EXPECT_EQ(colour_at(place.at), place.filled ? LIGHTRED : 0) << place.name;
}

TEST_F(TitleMap, NoFillLeaksIntoTheSeaAroundCanada) {
    // The white sea around the map is one region: the whole border of the frame, minus the
    // neighbours' outlines, stays white.
    int lightred_on_edge = 0;
    // Each comparison adds 0 or 1. The corners are visited twice, which does no harm because the
    // expected sum is 0.
    for (int x = 82; x <= 610; ++x)
        for (int y : {51, 366}) lightred_on_edge += platform::screen().at(x, y) == LIGHTRED;
    for (int y = 51; y <= 366; ++y)
        for (int x : {82, 610}) lightred_on_edge += platform::screen().at(x, y) == LIGHTRED;
    EXPECT_EQ(lightred_on_edge, 0);
    int lightred = 0;
    for (std::uint8_t c : platform::screen().pixels) lightred += c == LIGHTRED;
    // An empty map would also have a clean edge, so the fill must cover more than 30000 of the
    // 307200 pixels.
    EXPECT_GT(lightred, 30000);
}

TEST(TitleMapSource, IsWhatTheGeneratorWritesFromTheData) {
    const std::string source = maps::make_title_map_source(map_checks::data_folder());
    const auto file = std::filesystem::path(LAVOREL_BINARY_DIR) / "generated/frame/title_map_data.h";
    // Stops before the read, so a missing header is reported as one that was not built.
    ASSERT_TRUE(std::filesystem::is_regular_file(file)) << "the build writes generated/frame/title_map_data.h";
    const std::string built = test_support::read_text(file);
    // Compares inside EXPECT_TRUE because EXPECT_EQ would print the contents of both texts on a
    // mismatch.
    EXPECT_TRUE(source == built) << "generated/frame/title_map_data.h is stale: build lavorel_title_map";
}

}  // namespace
