// The names the maps write on their features: each lake's on its own water, the Mississippi's
// beside its lower course, its mouth's by the delta and the Gulf's on its water; clear of what
// the scenes draw; and each among the words the picture hands to screen readers, in both languages.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "art/maps/maps.h"
#include "map_checks.h"
#include "picture/picture_words.h"
#include "platform/screen.h"

namespace {

using map_checks::at;

bool overlaps(const platform::Rect& a, const platform::Rect& b) {
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

// The share of the box's pixels (the letters left out) that are `ground`.
double share_of(const picture_file::Image& image, const platform::Rect& box, std::uint8_t ground, std::uint8_t ink) {
    int all = 0, on = 0;
    for (int y = box.top; y <= box.bottom; ++y)
        for (int x = box.left; x <= box.right; ++x) {
            const std::uint8_t pixel = image.pixels[at(x, y)];
            if (pixel == ink) continue;
            ++all;
            if (pixel == ground) ++on;
        }
    return all ? double(on) / all : 0;
}

std::uint8_t colour_at(const picture_file::Image& image, maps::GeoPoint place, const maps::LambertConic& projection) {
    const auto p = map_checks::pixel_of(projection.project(place));
    return image.pixels[at(p.x, p.y)];
}

// What the Fort Frontenac and Griffon screens draw besides texts: the fort's arrow and mark.
constexpr platform::Rect fort_arrow_and_mark{559, 238, 565, 290};

class FeatureNames : public ::testing::TestWithParam<const char*> {};

TEST_P(FeatureNames, EachLakeIsNamedOnItsOwnWater) {
    std::vector<maps::PlacedName> names;
    const picture_file::Image image = maps::make_great_lakes_map(map_checks::data_folder(), GetParam(), &names);
    const maps::LambertConic projection = maps::great_lakes_projection();
    const struct {
        const char* name;
        maps::GeoPoint water;  // a place on the lake's open water
    } lakes[] = {{"SUPERIOR", {-87.6, 47.6}},
                 {"MICHIGAN", {-87.2, 42.4}},
                 {"HURON", {-82.2, 44.9}},
                 {"ERIE", {-81.3, 42.25}},
                 {"ONTARIO", {-77.9, 43.65}}};
    ASSERT_EQ(names.size(), std::size(lakes));
    const auto words = picture_file::words_of_picture("gtlakes.bgi", GetParam());
    for (std::size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(lakes[i].name);
        EXPECT_EQ(names[i].text, lakes[i].name);
        const std::uint8_t water = colour_at(image, lakes[i].water, projection);
        // The box round the letters is the lake's water, and that water is the lake's:
        // the letters stand within the lake's own region.
        EXPECT_GT(share_of(image, names[i].box, water, WHITE), 0.97);
        const std::vector<bool> lake = [&] {
            map_checks::open_graphics();
            std::copy(image.pixels.begin(), image.pixels.end(), platform::screen().pixels.begin());
            const auto p = map_checks::pixel_of(projection.project(lakes[i].water));
            return map_checks::reached_from(p.x, p.y);
        }();
        const int cx = (names[i].box.left + names[i].box.right) / 2, cy = (names[i].box.top + names[i].box.bottom) / 2;
        bool in_lake = false;
        for (int dy = -3; dy <= 3 && !in_lake; ++dy)
            for (int dx = -3; dx <= 3 && !in_lake; ++dx)
                in_lake = lake[at(cx + dx, cy + dy)] && image.pixels[at(cx + dx, cy + dy)] == water;
        EXPECT_TRUE(in_lake) << "the name is not on this lake's water";
        EXPECT_FALSE(overlaps(names[i].box, maps::griffon_inset));
        EXPECT_FALSE(overlaps(names[i].box, fort_arrow_and_mark));
        const std::string word(picture_file::picture_label(lakes[i].name, GetParam()));
        EXPECT_NE(std::find(words.begin(), words.end(), word), words.end()) << word << " is not among the words";
    }
}

TEST_P(FeatureNames, TheMississippiItsMouthAndTheGulfAreNamedWhereTheyAre) {
    std::vector<maps::PlacedName> names;
    const picture_file::Image image = maps::make_mississippi_map(map_checks::data_folder(), GetParam(), &names);
    const maps::LambertConic projection = maps::mississippi_projection();
    ASSERT_EQ(names.size(), 3u);
    const std::uint8_t land = colour_at(image, {-95.0, 38.0}, projection);
    const std::uint8_t water = colour_at(image, {-90.0, 26.0}, projection);
    const auto centre = [](const platform::Rect& r) {
        return maps::ScreenPoint{(r.left + r.right) / 2.0, (r.top + r.bottom) / 2.0};
    };
    const auto distance = [](maps::ScreenPoint a, maps::ScreenPoint b) { return std::hypot(a.x - b.x, a.y - b.y); };
    // The river's name on land, its middle within 40 px of the lower Mississippi.
    EXPECT_EQ(names[0].text, "MISSISSIPPI");
    EXPECT_GT(share_of(image, names[0].box, land, BLACK), 0.97);
    double nearest = 1e9;
    for (double lat = 30.0; lat <= 37.0; lat += 0.25)
        nearest = std::min(nearest, distance(centre(names[0].box), projection.project({-91.2, lat})));
    EXPECT_LT(nearest, 40.0);
    // The mouth's name on the Gulf, within 60 px of the mouth; the Gulf's on its water.
    EXPECT_EQ(names[1].text, "MOUTH");
    EXPECT_GT(share_of(image, names[1].box, water, BLACK), 0.97);
    EXPECT_LT(distance(centre(names[1].box), projection.project(maps::mississippi_mouth)), 60.0);
    EXPECT_EQ(names[2].text, "GULF OF MEXICO");
    EXPECT_GT(share_of(image, names[2].box, water, BLACK), 0.97);
    // Clear of the claimed rectangle, the landing mark, the legend panel and the prompt.
    const platform::Rect marks[] = {{209, 93, 424, 93},  {209, 323, 424, 323}, {209, 93, 209, 323},
                                    {424, 93, 424, 323}, {340, 309, 360, 329}, maps::mississippi_legend,
                                    {160, 460, 639, 479}};
    const auto words = picture_file::words_of_picture("miss.bgi", GetParam());
    for (const maps::PlacedName& name : names) {
        SCOPED_TRACE(name.text);
        const platform::Rect room{name.box.left - 2, name.box.top - 2, name.box.right + 2, name.box.bottom + 2};
        for (const platform::Rect& mark : marks) EXPECT_FALSE(overlaps(room, mark));
        const std::string word(picture_file::picture_label(name.text, GetParam()));
        EXPECT_NE(std::find(words.begin(), words.end(), word), words.end()) << word << " is not among the words";
    }
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, FeatureNames, ::testing::Values("en", "fr"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
