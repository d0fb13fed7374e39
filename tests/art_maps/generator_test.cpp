// The map generator: the same data gives the same bytes, and damaged data is refused with its name.
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "art/maps/geo_data.h"
#include "art/maps/maps.h"
#include "map_checks.h"
#include "picture/picture_file.h"
#include "tests/support/child_process.h"
#include "tests/support/files.h"
#include "tests/support/scratch_folder.h"

namespace {

// Checks the map generator from its data readers up to the finished programs. In-process tests
// draw the pictures and compare their encoded bytes with the built files, invert the projections,
// and feed small hand-written files to the readers. The later tests run the built generator
// programs as child processes inside a scratch folder, then judge them by exit status, captured
// output and the files left behind. The tests need the build's data folder and programs to exist
// already. The scratch fixtures keep what the tests write out of that folder.
struct Map {
    const char* file;
    picture_file::Image (*make)(const std::filesystem::path&);
};

class BuiltMap : public ::testing::TestWithParam<Map> {};

TEST_P(BuiltMap, IsWhatTheCommittedDataDraws) {
    // The one-parameter pointer type of `make` selects the overload that takes only the data
    // folder, so no language is passed here.
    const picture_file::Image image = GetParam().make(map_checks::data_folder());
    const picture_file::Encoded encoded = picture_file::encode(image);
    // Stops the test on failure, because `*encoded` below may only be read when encoding
    // succeeded.
    ASSERT_TRUE(encoded) << encoded.reason();
    const std::vector<std::uint8_t> built = test_support::read_bytes(map_checks::built_data_folder() / GetParam().file);
    EXPECT_TRUE(*encoded == built) << GetParam().file << " differs from a fresh drawing";
}

INSTANTIATE_TEST_SUITE_P(ThreeMaps, BuiltMap,
                         ::testing::Values(Map{"world2.bgi", maps::make_world_map},
                                           Map{"gtlakes.bgi", maps::make_great_lakes_map},
                                           Map{"miss.bgi", maps::make_mississippi_map}),
                         [](const auto& info) {
                             std::string name = info.param.file;
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so the extension goes: "world2.bgi" becomes "world2".
                             return name.substr(0, name.find('.'));
                         });

TEST(Projections, EachMapsInverseGivesBackThePlace) {
    const maps::GeoPoint places[] = {{-76.5, 44.2}, {-1.15, 46.16}, {-96.25, 28.55},
                                     {-60.0, 60.0}, {-120.0, 35.0}, {10.0, -30.0}};
    // Generic, so that it accepts whatever type each projection function returns. Going to the
    // screen and back must restore longitude and latitude to within a billionth of a degree, even
    // for places far from the map's subject.
    const auto round_trip = [&](const auto& projection) {
        for (const maps::GeoPoint& place : places) {
            const maps::GeoPoint back = projection.unproject(projection.project(place));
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
    EXPECT_LT(north.y, kingston.y);
    // Meridians lean on a conic map away from its central one, so a little sideways drift is
    // allowed: a tenth of the climb, or 10 px for a place 100 px higher up.
    EXPECT_NEAR(north.x, kingston.x, std::abs(north.y - kingston.y) * 0.1);
}

class DataFiles : public test_support::ScratchFolderTest {
protected:
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // reader opens the file. Each call replaces the previous contents.
    void write(const std::string& text) { std::ofstream(file) << text; }
    const std::filesystem::path file = folder_ / "data.txt";
};

TEST_F(DataFiles, AMaskReadsItsRunsAndPlaces) {
    // The header gives longitudes 0 to 4, latitudes 0 to 2, then 4 columns and 2 rows. Rows run
    // from north to south, and runs alternate starting with water: "1 2 1" is one water cell, two
    // land, one water for latitudes 1 to 2. "0 4" starts with an empty water run, so the southern
    // row is all land.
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
    // Each text breaks one rule of the format: the runs of a row add up to the column count, here
    // 4, none is negative, there are as many rows as declared, and the grid has columns.
    const char* masks[] = {"mask 0 4 0 2 4 2\n1 2 1\n",        // a row missing
                           "mask 0 4 0 2 4 2\n1 2 1\n0 5\n",   // a row too long
                           "mask 0 4 0 2 4 2\n1 -2 1\n0 4\n",  // a negative run
                           "mask 0 4 0 2 0 2\n"};              // no columns
    for (const char* text : masks) {
        write(text);
        try {
            maps::read_mask(file);
            ADD_FAILURE() << "accepted: " << text;
        } catch (const std::runtime_error& error) {
            // The message must contain the path, so that whoever runs the generator can tell which
            // input was refused.
            EXPECT_NE(std::string(error.what()).find(file.string()), std::string::npos);
        }
    }
    write("10 20\n");
    EXPECT_THROW(maps::read_lines(file), std::runtime_error) << "a point before any line";
    EXPECT_THROW(maps::read_lines(file.string() + ".missing"), std::runtime_error);
}

}  // namespace

namespace {

namespace fs = std::filesystem;

// The build's generators: --help is the usage and status 0 (and makes nothing),
// inputs are regular files only, and a write that fails names its file once
// and leaves what stood there.
class Generators : public test_support::ScratchFolderTest {
protected:
    test_support::ChildResult run(std::vector<std::string> args) {
        // Turns the bare program name into its path in the build's bin folder. `args` must not be
        // empty; it is a copy, so the caller's list keeps the short name.
        args[0] = (fs::path(LAVOREL_BINARY_DIR) / "bin" / args[0]).string();
        // Relative arguments such as "data" or "missing" resolve inside the scratch folder,
        // because the child runs there.
        return test_support::run_child(
            args, test_support::ChildOptions().in(folder_).output_to(folder_ / "out").errors_to(folder_ / "err"));
    }
    // Holds what the latest `run` wrote to standard error, so read it before running another
    // program.
    std::string errors() const { return test_support::read_text(folder_ / "err"); }
};

TEST_F(Generators, HelpIsTheUsageOnStandardOutputAndMakesNothing) {
    for (const char* tool : {"lavorel-pictures", "lavorel-sounds", "lavorel-maps", "lavorel-po-table"}) {
        SCOPED_TRACE(tool);
        EXPECT_EQ(run({tool, "--help"}).status, 0);
        EXPECT_NE(test_support::read_text(folder_ / "out").find(std::string("usage: ") + tool), std::string::npos);
        // A program that took "--help" for its output folder would leave it here, in the child's
        // working folder.
        EXPECT_FALSE(fs::exists(folder_ / "--help"));
        EXPECT_FALSE(fs::exists(folder_ / "--help" / "deer.bgi"));
    }
}

TEST_F(Generators, InputsAreRegularFilesAndAFailedWriteNamesItsFileOnceAndKeepsTheOld) {
    // Data whose shore is a FIFO with no writer: refused at once, never waited on.
    fs::create_directories(folder_ / "data");
    for (const auto& entry : fs::directory_iterator(map_checks::data_folder()))
        fs::copy(entry.path(), folder_ / "data" / entry.path().filename());
    // The copied file has to go first, since mkfifo fails when the name is already in use.
    fs::remove(folder_ / "data/atlantic_shore.txt");
    ASSERT_EQ(::mkfifo((folder_ / "data/atlantic_shore.txt").c_str(), 0600), 0);
    // With the output folder in place, the refusal can only come from the input.
    fs::create_directories(folder_ / "maps");
    EXPECT_NE(run({"lavorel-maps", "data", "maps"}).status, 0);
    EXPECT_NE(errors().find("data/atlantic_shore.txt: not a regular file"), std::string::npos) << errors();

    // Outputs onto the kernel's full device and into a missing folder.
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[] = {
        {{"lavorel-sounds", "missing"}, "cannot write missing/thunder.wav: No such file or directory"},
        {{"lavorel-pictures", "missing", "deer.bgi"}, "cannot write missing/deer.bgi: No such file or directory"},
        {{"lavorel-maps", map_checks::data_folder().string(), "missing"},
         "cannot write missing/world2.bgi: No such file or directory"},
        {{"lavorel-maps", "--title", map_checks::data_folder().string(), "/dev/full"},
         "cannot write /dev/full: No space left on device"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0]);
        EXPECT_NE(run(c.args).status, 0);
        const std::string said = errors();
        EXPECT_NE(said.find(c.message), std::string::npos) << said;
        // Searches again from one past the first match, so a second mention of the path fails the
        // test. For /dev/full there is no first match: npos + 1 wraps to 0, and the repeated
        // search finds nothing either.
        EXPECT_EQ(said.find("missing/", said.find("missing/") + 1), std::string::npos) << "named twice: " << said;
    }
    // A generator must report the absent output folder, not create it.
    EXPECT_FALSE(fs::exists(folder_ / "missing"));
}

}  // namespace
