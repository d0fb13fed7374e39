// The maps in French: the two pictures with words of their own are drawn again with their
// French words into data/fr/, differ from the English only there, and the French lesson shows them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/assets.h"
#include "platform/catalogue.h"
#include "tests/art_maps/map_checks.h"

namespace {

using map_checks::at;

struct Area {
    int left, top, right, bottom;  // inclusive
};

class FrenchMaps : public ::testing::Test {
protected:
    void TearDown() override { platform::set_language("en"); }
};

TEST_F(FrenchMaps, OnlyTheInsetsNamesChange) {
    const struct {
        const char* picture;
        Area words;  // the inset's name, in English and in French
    } cases[] = {
        {"world2.bgi", {105, 205, 200, 214}},    // "GULF OF MEXICO" under the Gulf inset
        {"gtlakes.bgi", {381, 444, 518, 455}},   // "NORTHERN LAKE MICHIGAN" on the inset's strip
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        ASSERT_TRUE(std::filesystem::is_regular_file(map_checks::built_data_folder() / "fr" / c.picture));
        map_checks::show_picture(c.picture);
        const auto english = map_checks::screen_pixels();
        platform::set_language("fr");
        map_checks::show_picture(c.picture);
        const auto french = map_checks::screen_pixels();
        platform::set_language("en");
        int changed = 0;
        for (int y = 0; y < 480; ++y) {
            for (int x = 0; x < 640; ++x) {
                if (english[at(x, y)] == french[at(x, y)]) continue;
                ++changed;
                const bool inside = x >= c.words.left && x <= c.words.right && y >= c.words.top && y <= c.words.bottom;
                ASSERT_TRUE(inside) << "the French map differs at (" << x << ", " << y << ")";
            }
        }
        EXPECT_GT(changed, 20) << "the French map shows the English words";
    }
}

TEST_F(FrenchMaps, AMapWithoutWordsOfItsOwnIsSharedByEveryLanguage) {
    EXPECT_FALSE(std::filesystem::exists(map_checks::built_data_folder() / "fr" / "miss.bgi"));
    platform::add_data_folder(map_checks::built_data_folder());
    platform::set_language("fr");
    const auto shared = platform::find_data_file("miss.bgi");
    const auto own = platform::find_data_file("world2.bgi");
    ASSERT_TRUE(shared && own);
    EXPECT_EQ(shared->parent_path().filename(), map_checks::built_data_folder().filename());
    EXPECT_EQ(own->parent_path().filename(), "fr");
    // A language is no way to a name outside the folders.
    EXPECT_FALSE(platform::find_data_file("../world2.bgi"));
}

}  // namespace
