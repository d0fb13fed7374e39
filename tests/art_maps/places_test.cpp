// The lesson's places on its maps: what lavorel-maps --locate and --place say of the pixels the scenes mark or name.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "art/maps/locate.h"
#include "art/maps/maps.h"
#include "tests/support/child_process.h"
#include "tests/support/files.h"
#include "tests/support/scratch_folder.h"

namespace {

// Checks that maps::locate, from pixel to place, and maps::place_on, from place to pixels, agree
// with each other and with the places the lesson names. A table of pixels with their expected
// places drives a parameterised test in both directions. A second test covers pixels that show no
// place and places that show nowhere. The last runs the lavorel-maps program as a child process
// and checks its exit status and its text.
struct LessonPlace {
    const char* name;
    maps::MapName map;
    int x, y;              // the pixel the scene marks or names
    const char* at_pixel;  // what stands there
    // Longitude comes first, then latitude, with west negative: La Rochelle is {-1.15, 46.16}.
    maps::GeoPoint place;
    // The tolerance for both directions, set for each row: 5 km for the wreck in the Griffon's
    // inset, 200 km for Matagorda Bay on the world map.
    double allowed_km;
};

constexpr auto world = maps::MapName::world;
constexpr auto great_lakes = maps::MapName::great_lakes;
constexpr auto mississippi = maps::MapName::mississippi;

// A place may appear once for each map that shows it, as Matagorda Bay does, so the names are not
// unique.
const LessonPlace lesson_places[] = {
    {"La Rochelle", world, 325, 151, "the foot of the FRANCE label, where the ships set out", {-1.15, 46.16}, 60},
    {"the Strait of Belle Isle",
     world,
     162,
     125,
     "the ship left at the outward voyage's end, entering New France",
     {-56.5, 51.4},
     150},
    {"Kingston", great_lakes, 562, 287, "Fort Frontenac's mark", {-76.486, 44.231}, 10},
    {"Niagara",
     great_lakes,
     507,
     326,
     "the Niagara River, where the Griffon was built above the falls",
     {-79.06, 43.1},
     15},
    {"the Straits of Mackinac", great_lakes, 379, 245, "the Griffon's way into Lake Michigan", {-84.73, 45.82}, 15},
    {"Green Bay",
     great_lakes,
     398,
     441,
     "the inset's Green Bay, where the Griffon took on its furs",
     {-87.9, 44.55},
     15},
    {"the Griffon's loss", great_lakes, 460, 399, "the wreck map's mark, in the inset", {-86.37, 45.345}, 5},
    {"the Illinois River's mouth",
     mississippi,
     395,
     213,
     "the Illinois joining the Mississippi in the rectangle",
     {-90.43, 38.97},
     25},
    {"the Mississippi's mouth", mississippi, 412, 311, "the delta inside the claimed rectangle", {-89.25, 29.1}, 25},
    {"Matagorda Bay", mississippi, 350, 319, "the landing map's circled cross", {-96.4, 28.4}, 25},
    {"Matagorda Bay", world, 113, 176, "the last ship's wreck, in the Gulf of Mexico inset", {-96.4, 28.4}, 200},
};

class LessonPlaces : public ::testing::TestWithParam<LessonPlace> {};

TEST_P(LessonPlaces, ThePixelShowsThePlaceAndThePlaceShowsAtThePixel) {
    const LessonPlace& p = GetParam();
    const maps::Location seen = maps::locate(p.map, p.x, p.y);
    // Stops here for a frame, legend or off-map pixel, since the distances below need a real
    // place.
    ASSERT_EQ(seen.kind, maps::Location::Kind::place) << p.at_pixel;
    EXPECT_LT(maps::distance_km(seen.place, p.place), p.allowed_km)
        << p.at_pixel << " shows " << seen.place.lon << " " << seen.place.lat;
    // And the other way: one showing of the place lies near the pixel.
    bool near = false;
    // A place can show more than once, on the main map and in an inset, so one match is enough. A
    // match must be in the same view as the pixel. Each showing is turned back into a place with
    // locate and measured from what the pixel shows, not from the table's coordinates.
    for (const maps::Showing& at : maps::place_on(p.map, p.place))
        near = near || (at.in_inset == seen.in_inset &&
                        maps::distance_km(maps::locate(p.map, at.x, at.y).place, seen.place) < p.allowed_km);
    EXPECT_TRUE(near) << p.name << " does not show near (" << p.x << "," << p.y << ")";
}

// Test names are made from the row's index, because gtest accepts neither spaces nor apostrophes
// in them and wants each one unique.
INSTANTIATE_TEST_SUITE_P(TheLesson, LessonPlaces, ::testing::ValuesIn(lesson_places),
                         [](const auto& info) { return std::to_string(info.index); });

TEST(Locate, FramesPanelsAndTheScreensEdgeAreNoPlace) {
    using Kind = maps::Location::Kind;
    struct Case {
        maps::MapName map;
        int x, y;
        Kind kind;
    };
    // The screen is 640 by 480, so x = 640, x = -1 and y = 480 are each the first value past an
    // edge.
    const Case cases[] = {
        {world, 10, 10, Kind::legend},  // the title band
        {world, maps::gulf_inset.left, 180, Kind::frame},
        {world, 150, maps::gulf_inset.bottom, Kind::frame},
        {great_lakes, maps::griffon_inset.right, 400, Kind::frame},
        {great_lakes, 450, maps::griffon_inset.bottom - 2, Kind::legend},  // the inset's title
        {mississippi, 400, 380, Kind::legend},
        {mississippi, 640, 10, Kind::off_map},
        {world, -1, 100, Kind::off_map},
        {great_lakes, 10, 480, Kind::off_map},
    };
    for (const Case& c : cases)
        EXPECT_EQ(maps::locate(c.map, c.x, c.y).kind, c.kind) << "(" << c.x << "," << c.y << ")";
    // A place under the Mississippi map's legend, or off every map, shows nowhere.
    EXPECT_TRUE(maps::place_on(mississippi, {-80.0, 22.0}).empty());
    EXPECT_TRUE(maps::place_on(great_lakes, {100.0, 10.0}).empty());
    // The inset shows Matagorda Bay once: it hides the main map's own Gulf.
    EXPECT_EQ(maps::place_on(world, {-96.4, 28.4}).size(), 1u);
}

// The command line, as a user types it: its status and what it writes, output and errors together.
std::pair<int, std::string> run_maps(const std::vector<std::string>& arguments) {
    const test_support::ScratchFolder scratch("maps");
    const auto said = scratch / "said";
    std::vector<std::string> command{std::string(LAVOREL_BINARY_DIR) + "/bin/lavorel-maps"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    // Both streams go to one file, so a test can look for an error message in the same text as an
    // answer.
    const auto ended = test_support::run_child(command, test_support::ChildOptions().output_to(said).errors_to(said));
    return {ended.status, test_support::read_text(said)};
}

TEST(LavorelMaps, LocateAndPlaceOnTheCommandLine) {
    // The answer is longitude, then latitude, to three decimals and ended by a newline; the whole
    // text must match.
    EXPECT_EQ(run_maps({"--locate", "gtlakes", "562", "287"}), (std::pair<int, std::string>{0, "-76.486 44.231\n"}));
    auto [status, out] = run_maps({"--locate", "world2", "113", "176"});
    EXPECT_EQ(status, 0);
    EXPECT_NE(out.find("Gulf of Mexico"), std::string::npos) << out;
    // std::tie assigns to the two names bound above, which cannot be declared again in this scope.
    // The pixel expected back is the one the table gives for Matagorda Bay on this map.
    std::tie(status, out) = run_maps({"--place", "miss", "-96.25", "28.55"});
    EXPECT_EQ(status, 0);
    EXPECT_EQ(out, "350 319\n");
    std::tie(status, out) = run_maps({"--locate", "miss", "400", "380"});
    // Status 1 answers a well-formed question that has no place or pixel to give: a point in the
    // legend, row 900, or a place this map does not cover.
    EXPECT_EQ(status, 1);
    EXPECT_NE(out.find("legend"), std::string::npos) << out;
    EXPECT_EQ(run_maps({"--locate", "world2", "5", "900"}).first, 1);
    EXPECT_EQ(run_maps({"--place", "gtlakes", "100", "10"}).first, 1);
    // Status 64 is for arguments that cannot be used at all: an unknown map name, a number with a
    // letter after it, or latitude 95, which lies past the pole.
    EXPECT_EQ(run_maps({"--locate", "nowhere", "1", "2"}).first, 64);
    EXPECT_EQ(run_maps({"--locate", "miss", "1x", "2"}).first, 64);
    EXPECT_EQ(run_maps({"--place", "miss", "1", "95"}).first, 64);
}

}  // namespace
