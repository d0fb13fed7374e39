// The map generator: the same data gives the same bytes, and damaged data is refused with its name.
#include <cmath>
#include <fstream>

#include <gtest/gtest.h>
#include <unistd.h>

#include "art/maps/geo_data.h"
#include "art/maps/maps.h"
#include "map_checks.h"
#include "picture/picture_file.h"

namespace {

// Checks the map generator from three sides: its pictures against the built files, its projections
// against their own inverses, and its data readers against small sound and damaged texts. The
// picture test is driven by a table of file names and makers. Each reader test writes its text to
// a temporary file of its own, reads it back through the maps functions, and leaves the removal to
// the fixture.
struct Map {
    const char* file;
    // This pointer type picks the makers' overload that takes no language.
    picture_file::Image (*make)(const std::filesystem::path&);
};

class BuiltMap : public ::testing::TestWithParam<Map> {};

TEST_P(BuiltMap, IsWhatTheCommittedDataDraws) {
    const picture_file::Image image = GetParam().make(map_checks::data_folder());
    const picture_file::Encoded encoded = picture_file::encode(image);
    // The encoded bytes are dereferenced below, so a failed encoding must end the test here.
    ASSERT_TRUE(encoded) << encoded.reason();
    std::ifstream in(map_checks::built_data_folder() / GetParam().file, std::ios::binary);
    // The extra parentheses round the first argument keep this from being parsed as a function
    // declaration.
    const std::vector<std::uint8_t> built((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(*encoded == built) << GetParam().file << " differs from a fresh drawing";
}

INSTANTIATE_TEST_SUITE_P(ThreeMaps, BuiltMap,
                         ::testing::Values(Map{"world2.bgi", maps::make_world_map},
                                           Map{"gtlakes.bgi", maps::make_great_lakes_map},
                                           Map{"miss.bgi", maps::make_mississippi_map}),
                         [](const auto& info) {
                             std::string name = info.param.file;
                             return name.substr(0, name.find('.'));
                         });

TEST(Projections, EachMapsInverseGivesBackThePlace) {
    // Longitude first, then latitude. Some places lie far outside the regional maps, and one south
    // of the equator, because the inverse must hold off the picture too.
    const maps::GeoPoint places[] = {{-76.5, 44.2}, {-1.15, 46.16}, {-96.25, 28.55},
                                     {-60.0, 60.0}, {-120.0, 35.0}, {10.0, -30.0}};
    const auto round_trip = [&](const auto& projection) {
        for (const maps::GeoPoint& place : places) {
            const maps::GeoPoint back = projection.unproject(projection.project(place));
            // A billionth of a degree leaves room for floating-point error only; rounding to whole
            // pixels on the way would fail.
            EXPECT_NEAR(back.lon, place.lon, 1e-9);
            EXPECT_NEAR(back.lat, place.lat, 1e-9);
        }
    };
    round_trip(maps::world_projection());
    round_trip(maps::great_lakes_projection());
    round_trip(maps::griffon_inset_projection());
    round_trip(maps::mississippi_projection());
    round_trip(maps::title_projection());
    // North is up on the conic maps: a place due north of Kingston is straight above it.
    const maps::ScreenPoint kingston = maps::great_lakes_projection().project(maps::kingston);
    const maps::ScreenPoint north = maps::great_lakes_projection().project({maps::kingston.lon, 50});
    // Screen rows grow downwards, so the more northerly place has the smaller y.
    EXPECT_LT(north.y, kingston.y);
    // Meridians lean on a conic map, so some sideways drift is allowed: a place 100 pixels higher
    // may stand up to 10 pixels to the side.
    EXPECT_NEAR(north.x, kingston.x, std::abs(north.y - kingston.y) * 0.1);
}

class DataFiles : public ::testing::Test {
protected:
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // reader opens it. Each call replaces the former contents.
    void write(const std::string& text) { std::ofstream(file) << text; }
    void TearDown() override { std::filesystem::remove(file); }
    // One file per test and process: ctest runs the cases of this fixture side by side.
    std::filesystem::path file = std::filesystem::temp_directory_path() /
                                 ("lavorel_maps_test_" + std::to_string(::getpid()) + "_" +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt");
};

TEST_F(DataFiles, AMaskReadsItsRunsAndPlaces) {
    // The header gives longitudes 0 to 4, latitudes 0 to 2, then 4 columns and 2 rows. Rows run
    // from north to south, and runs alternate starting with water: "1 2 1" is one water cell, two
    // land, one water, and "0 4" is a row of land throughout.
    write("# a comment\nmask 0 4 0 2 4 2\n1 2 1\n0 4\n");
    const maps::LandMask mask = maps::read_mask(file);
    EXPECT_FALSE(mask.is_land({0.5, 1.5}));
    EXPECT_TRUE(mask.is_land({1.5, 1.5}));
    EXPECT_TRUE(mask.is_land({2.5, 1.5}));
    EXPECT_FALSE(mask.is_land({3.5, 1.5}));
    EXPECT_TRUE(mask.is_land({3.5, 0.5}));
    EXPECT_FALSE(mask.is_land({9, 1})) << "outside the grid is water";
}

TEST_F(DataFiles, DamagedFilesAreRefusedWithTheirName) {
    const char* masks[] = {"mask 0 4 0 2 4 2\n1 2 1\n",        // a row missing
                           "mask 0 4 0 2 4 2\n1 2 1\n0 5\n",   // a row too long
                           "mask 0 4 0 2 4 2\n1 -2 1\n0 4\n",  // a negative run
                           "mask 0 4 0 2 0 2\n"};              // no columns
    for (const char* text : masks) {
        write(text);
        // A plain try block is used because the message is checked as well as the type: it must
        // contain the file's path.
        try {
            maps::read_mask(file);
            ADD_FAILURE() << "accepted: " << text;
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(file.string()), std::string::npos);
        }
    }
    write("10 20\n");
    EXPECT_THROW(maps::read_lines(file), std::runtime_error) << "a point before any line";
    EXPECT_THROW(maps::read_lines(file.string() + ".missing"), std::runtime_error);
}

}  // namespace
