// The maps' French pictures: drawn from the same data as the English, differing only in their labels, which fit and read.
#include <algorithm>
#include <fstream>
#include <iterator>
#include <ostream>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "art/maps/maps.h"
#include "map_checks.h"
#include "platform/assets.h"
#include "graphics/fonts.h"
#include "i18n/catalogue.h"
#include "graphics/graphics.h"
#include "platform/screen.h"
#include "scenes/first_expedition/first_expedition.h"
#include "tests/support/files.h"

namespace {

// Checks the French and English versions of two map pictures, both freshly drawn and as the scenes
// show them. A table pairs each picture's file with its maker and its label function, and the
// FrenchMap tests run through it, comparing bytes, pixels and lettering. Picture and scene tests
// share unreadable, which finds the letters by having ink_of draw the label alone. That drawing
// replaces what is on the shared screen, so a caller must copy the pixels and palette it wants
// judged before calling it.
struct LabelledMap {
    const char* file;
    picture_file::Image (*make)(const std::filesystem::path&, std::string_view);
    maps::PictureLabel (*label)(std::string_view);
};

// Test names and messages show the map, not the struct's bytes.
void PrintTo(const LabelledMap& map, std::ostream* out) { *out << map.file; }

const LabelledMap labelled_maps[] = {
    {"world2.bgi", maps::make_world_map, maps::gulf_inset_label},
    {"gtlakes.bgi", [](const std::filesystem::path& d, std::string_view l) { return maps::make_great_lakes_map(d, l); },
     maps::griffon_inset_title}};

// All four edges belong to the rectangle: left 10 and right 12 hold three columns.
bool inside(const platform::Rect& r, int x, int y) {
    return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
}

// The label's letters drawn alone: true where its ink falls.
std::vector<bool> ink_of(const maps::PictureLabel& label) {
    map_checks::open_graphics();
    clearviewport();
    maps::PictureLabel white = label;
    white.colour = WHITE;
    maps::draw_picture_label(white);
    std::vector<bool> ink(640 * 480);
    for (int i = 0; i < 640 * 480; ++i) ink[i] = platform::screen().pixels[i] == WHITE;
    return ink;
}

// The label in `pixels` reads as the map scenes' captions must: every ink
// pixel is the label's colour, and in each stretch of about two letters'
// width, 85% or more of the pixels bordering the letters contrast 3:1 with
// them. Returns what is wrong, or "".
std::string unreadable(const maps::PictureLabel& label, const std::vector<std::uint8_t>& pixels,
                       const std::array<std::uint8_t, 16>& palette) {
    const std::vector<bool> ink = ink_of(label);
    const auto is_ink = [&](int x, int y) {
        return x >= 0 && x < 640 && y >= 0 && y < 480 && ink[map_checks::at(x, y)];
    };
    const int letters = static_cast<int>(std::string_view(label.text).size());
    const int stretch = std::max(4, 2 * graphics::fonts::stroked_width(label.text, label.size) / letters);
    std::vector<int> bordering(640, 0), contrasting(640, 0);
    int ink_pixels = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            const std::uint8_t colour = pixels[map_checks::at(x, y)];
            if (is_ink(x, y)) {
                ++ink_pixels;
                if (colour != label.colour)
                    return "ink at (" + std::to_string(x) + "," + std::to_string(y) + ") is colour " +
                           std::to_string(colour);
                continue;
            }
            bool next_to_ink = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) next_to_ink = next_to_ink || is_ink(x + dx, y + dy);
            if (!next_to_ink) continue;
            ++bordering[x];
            if (map_checks::contrast(palette[label.colour], palette[colour]) >= 3.0) ++contrasting[x];
        }
    if (ink_pixels < 20 * letters / 2) return "hardly any ink: " + std::to_string(ink_pixels);
    for (int left = 0; left < 640; ++left) {
        int all = 0, good = 0;
        for (int x = left; x < std::min(640, left + stretch); ++x) {
            all += bordering[x];
            good += contrasting[x];
        }
        if (all >= 8 && good < 0.85 * all)
            return "the stretch from x " + std::to_string(left) + " reads at " + std::to_string(100 * good / all) + "%";
    }
    return "";
}

class FrenchMap : public ::testing::TestWithParam<LabelledMap> {};

TEST_P(FrenchMap, IsWhatTheCommittedDataDraws) {
    const picture_file::Encoded encoded = picture_file::encode(GetParam().make(map_checks::data_folder(), "fr"));
    ASSERT_TRUE(encoded) << encoded.reason();
    EXPECT_TRUE(*encoded == test_support::read_bytes(map_checks::built_data_folder() / "fr" / GetParam().file))
        << "fr/" << GetParam().file << " differs from a fresh drawing";
}

TEST_P(FrenchMap, DiffersFromTheEnglishOnlyInItsLabel) {
    const picture_file::Image english = GetParam().make(map_checks::data_folder(), "en");
    const picture_file::Image french = GetParam().make(map_checks::data_folder(), "fr");
    ASSERT_EQ(english.pixels.size(), french.pixels.size());
    EXPECT_EQ(english.palette.entries, french.palette.entries);
    EXPECT_EQ(english.palette.count, french.palette.count);
    const platform::Rect room = GetParam().label("fr").room;
    // The name of the Mississippi's mouth is the same word in both; its room shares the calm ground's edge.
    const platform::Rect mouth_room = std::string_view(GetParam().file) == "world2.bgi"
                                          ? maps::mississippi_mouth_label("fr").room
                                          : platform::Rect{-1, -1, -1, -1};
    // Beside the label, the pictures differ only in the calm ground under the
    // scenes' texts in either language, within 4 px of their letters.
    std::vector<bool> calmed(640 * 480, false);
    const bool world = std::string_view(GetParam().file) == "world2.bgi";
    {
        map_checks::open_graphics();
        for (const char* language : {"en", "fr"})
            for (const maps::SceneText& text : world ? maps::world_scene_texts() : maps::great_lakes_scene_texts()) {
                i18n::set_language(language);
                clearviewport();
                settextstyle(text.font, HORIZ_DIR, text.size);
                setcolor(WHITE);
                outtextxy(text.x, text.y, i18n::translate(text.english));
                for (int i = 0; i < 640 * 480; ++i)
                    if (platform::screen().pixels[i] == WHITE)
                        for (int dy = -4; dy <= 4; ++dy)
                            for (int dx = -4; dx <= 4; ++dx) {
                                const int x = i % 640 + dx, y = i / 640 + dy;
                                if (x >= 0 && x < 640 && y >= 0 && y < 480) calmed[map_checks::at(x, y)] = true;
                            }
            }
        i18n::set_language("en");
    }
    // The lakes' names (WHITE on the main map's water) differ with their words.
    const auto near_lake_name = [&](int x, int y) {
        if (world) return false;
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx) {
                const int nx = x + dx, ny = y + dy;
                if (nx < 0 || nx >= 640 || ny < 0 || ny >= 480 || inside(maps::griffon_inset, nx, ny)) continue;
                if (english.pixels[map_checks::at(nx, ny)] == WHITE || french.pixels[map_checks::at(nx, ny)] == WHITE)
                    return true;
            }
        return false;
    };
    int differing = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            if (english.pixels[map_checks::at(x, y)] == french.pixels[map_checks::at(x, y)]) continue;
            ++differing;
            if (calmed[map_checks::at(x, y)] || inside(mouth_room, x, y) || near_lake_name(x, y)) continue;
            ASSERT_TRUE(inside(room, x, y)) << "(" << x << "," << y << ") differs outside the label's room";
        }
    EXPECT_GT(differing, 50);
}

TEST_P(FrenchMap, ItsLabelsFitTheirRoomOnPlainGroundAndRead) {
    for (const char* language : {"en", "fr"}) {
        SCOPED_TRACE(language);
        const maps::PictureLabel label = GetParam().label(language);
        const picture_file::Image image = GetParam().make(map_checks::data_folder(), language);
        std::array<std::uint8_t, 16> palette{};
        std::copy_n(image.palette.entries.begin(), 16, palette.begin());
        const std::vector<bool> ink = ink_of(label);
        // The letters inside the room with a pixel to spare, and the rest of
        // the room one colour: the label's own ground, nothing else under it.
        std::set<int> ground;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) {
                const bool in_room = inside(label.room, x, y);
                // The room shrunk by one pixel on each side: columns 10 to 50 leave 11 to 49 for
                // ink.
                const platform::Rect within{label.room.left + 1, label.room.top + 1, label.room.right - 1,
                                            label.room.bottom - 1};
                if (ink[map_checks::at(x, y)]) {
                    EXPECT_TRUE(inside(within, x, y)) << label.text << ": ink at (" << x << "," << y << ")";
                } else if (in_room) {
                    ground.insert(image.pixels[map_checks::at(x, y)]);
                }
            }
        // Two or more colours mean a coastline, river or other drawing runs through the room; none
        // means no uninked pixel of it was found on the picture.
        EXPECT_EQ(ground.size(), 1u) << label.text << " stands on more than its ground";
        EXPECT_EQ(unreadable(label, image.pixels, palette), "") << label.text;
    }
}

INSTANTIATE_TEST_SUITE_P(MapsWithLabels, FrenchMap, ::testing::ValuesIn(labelled_maps), [](const auto& info) {
    const std::string name = info.param.file;
    // Test names may hold only letters, digits and underscores, so the extension is cut:
    // "world2.bgi" becomes "world2".
    return name.substr(0, name.find('.'));
});

TEST(FrenchMaps, OnlyThePicturesThatCarryTextHaveAFrenchOne) {
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(map_checks::built_data_folder() / "fr"))
        files.insert(entry.path().filename().string());
    EXPECT_EQ(files, (std::set<std::string>{"world2.bgi", "gtlakes.bgi", "miss.bgi"}));
    EXPECT_STREQ(maps::gulf_inset_label("fr").text, "GOLFE DU MEXIQUE");
    EXPECT_STREQ(maps::griffon_inset_title("fr").text, "NORD DU LAC MICHIGAN");
    // A language with no catalogue has the English labels; every language with one has its pictures.
    EXPECT_STREQ(maps::gulf_inset_label("de").text, "GULF OF MEXICO");
    EXPECT_STREQ(maps::griffon_inset_title("").text, "NORTHERN LAKE MICHIGAN");
    EXPECT_EQ(maps::picture_languages(), std::vector<std::string>{"fr"});
}

// With the data language French, the scenes find the French pictures, and
// their labels still read under what the scenes paint and write.
struct FrenchMapCase {
    const char* name;
    void (*scene)();
    // Typed into the scene before the screen is judged; an empty string stops it at its first key
    // wait.
    const char* keys;
    maps::PictureLabel (*label)(std::string_view);
};

void PrintTo(const FrenchMapCase& scene, std::ostream* out) { *out << scene.name; }

class FrenchMapScene : public ::testing::TestWithParam<FrenchMapCase> {};

TEST_P(FrenchMapScene, ShowsTheFrenchLabelLegibly) {
    struct Reset {
        // The data language outlives a test, so it is put back in a destructor, which also runs
        // when an ASSERT leaves the test early.
        ~Reset() { (void)platform::set_data_language(""); }
    } reset;
    for (const char* language : {"fr", "en"}) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(platform::set_data_language(language));
        map_checks::run_to_key_wait(GetParam().scene, GetParam().keys);
        const std::vector<std::uint8_t> pixels = map_checks::screen_pixels();
        // The palette comes from the live screen, not the picture file, so any palette change the
        // scene makes is judged too.
        const std::array<std::uint8_t, 16> palette = platform::screen().palette;
        EXPECT_EQ(unreadable(GetParam().label(language), pixels, palette), "") << GetParam().label(language).text;
    }
}

INSTANTIATE_TEST_SUITE_P(
    MapScenes, FrenchMapScene,
    ::testing::Values(FrenchMapCase{"outward", show_atlantic_crossing, "", maps::gulf_inset_label},
                      FrenchMapCase{"fort_frontenac", show_fort_frontenac, "x", maps::griffon_inset_title},
                      FrenchMapCase{"griffon_wreck", show_griffon_wreck_map, "", maps::griffon_inset_title}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
