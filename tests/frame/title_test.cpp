// Tests of the title screen: its texts, the white background, the LIGHTRED land inside its box, ESC.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/title.h"
#include "frame/title_map_data.h"
#include "lesson/lesson.h"
#include "graphics/graphics.h"
#include "tests/support/scripted_backend.h"

namespace {

using test_support::Session;

// All four bounds belong to the box, which makes it 529 pixels wide and 316 high.
constexpr int map_left = 82, map_top = 51, map_right = 610, map_bottom = 366;
// A palette value with all six colour bits set, not a pixel colour: pixels of the background stay
// 0 and show white through palette entry 0.
constexpr std::uint8_t white_hardware = 63;

// A fresh graphics screen, as the lesson opens it before the title.
void open_title_graphics() {
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
}

TEST(TitleScreen, ShowsNameAndPromptInRedAtTheirPlaces) {
    Session session("x");
    // run_single_routine opens graphics itself, so open_title_graphics is not called here.
    EXPECT_EQ(run_single_routine(title_screen), 0);
    EXPECT_EQ(session.find_events("text "), (std::vector<std::string>{
                                                "text 140 390 4 0 6 \"LA VOREL\"",
                                                "text 160 460 4 2 5 \"Press a key to continue or ESC to exit.\"",
                                            }));
    EXPECT_EQ(session.find_events("wait key").size(), 1u);
}

TEST(TitleScreen, KeyClearsTheScreenAndBringsBackABlackBackground) {
    Session session("x");
    open_title_graphics();
    title_screen();
    const auto& screen = session.screen();
    for (int i = 0; i < platform::screen_width * platform::screen_height; ++i) {
        ASSERT_EQ(screen.pixels[i], 0) << "pixel " << i;
    }
    // Zero pixels alone do not prove a black screen, because they show whatever entry 0 holds, and
    // the title sets that to white.
    EXPECT_EQ(screen.palette[0], 0);
}

TEST(TitleScreen, EscEndsTheProgramBeforeAnyScene) {
    Session session("\\e");
    // The default table is used here, with the real title screen as its first step.
    EXPECT_EQ(run_whole_lesson(), 1);
    EXPECT_EQ(session.find_events("scene "), (std::vector<std::string>{"scene title_screen"}));
    const auto& events = session.events();
    ASSERT_GE(events.size(), 3u);
    // The key is recorded first, then graphics close, and the exit status comes last.
    EXPECT_EQ(events[events.size() - 3], "0 key 27");
    EXPECT_EQ(events[events.size() - 2], "0 graphics close");
    EXPECT_EQ(events.back(), "0 exit 1");
}

// The fixture calls title_map directly and not title_screen, so there is no prompt, no key wait
// and no clearing, and the finished map is still on the screen for each test.
class TitleMap : public ::testing::Test {
protected:
    void SetUp() override {
        open_title_graphics();
        title_map();
    }
    Session session;
    // Must be declared after session, which it is initialised from. As a reference it also sees
    // what SetUp draws later.
    const platform::Screen& screen = session.screen();
};

TEST_F(TitleMap, BackgroundShowsWhite) { EXPECT_EQ(screen.palette[0], white_hardware); }

TEST_F(TitleMap, DrawsOnlyRedLinesAndLightRedLandInsideItsBox) {
    int land = 0;
    for (int y = 0; y < platform::screen_height; ++y) {
        for (int x = 0; x < platform::screen_width; ++x) {
            const int colour = screen.at(x, y);
            const bool inside = x >= map_left && x <= map_right && y >= map_top && y <= map_bottom;
            if (!inside) {
                // A fill that leaked through a gap in the outline and out of the box would be
                // caught here.
                ASSERT_EQ(colour, 0) << "outside the box at (" << x << ", " << y << ")";
            } else {
                ASSERT_TRUE(colour == 0 || colour == RED || colour == LIGHTRED)
                    << "colour " << colour << " at (" << x << ", " << y << ")";
            }
            if (colour == LIGHTRED) ++land;
        }
    }
    // Canada fills a good part of its box; a fill that stopped at once would not.
    const int box_area = (map_right - map_left + 1) * (map_bottom - map_top + 1);
    // The box has 529 * 316 = 167164 pixels, so more than 33432 of them must be land.
    EXPECT_GT(land, box_area / 5);
}

TEST_F(TitleMap, EverySeedLiesOnLand) {
    // The seeds come from the map's own data, so a seed added there is checked without changing
    // this test.
    for (const auto& seed : title_map_data::seeds) {
        EXPECT_EQ(screen.at(seed.x, seed.y), LIGHTRED) << "seed (" << seed.x << ", " << seed.y << ")";
    }
}

// The colour is a pixel value, where 0 means background, shown as white.
struct Place {
    const char* name;
    int x, y;
    int colour;
};

// Points of this outline's projection (Lambert conic, 49 N and 77 N, 95 W).
TEST_F(TitleMap, LandIsFilledAndWatersAndNeighboursStayWhite) {
    const Place places[] = {
        {"Saskatchewan", 272, 270, LIGHTRED}, {"Quebec", 420, 272, LIGHTRED},     {"Hudson Bay", 353, 228, 0},
        {"Lake Superior", 358, 320, 0},       {"Lake Winnipeg", 308, 285, 0},     {"Great Bear Lake", 244, 170, 0},
        {"Lake Michigan", 365, 348, 0},       {"the United States", 292, 349, 0}, {"Greenland", 428, 94, 0},
    };
    for (const auto& place : places) {
        // The points expected to be 0 catch a fill that spilled into a lake, a bay or a
        // neighbouring country while staying inside the box.
        EXPECT_EQ(screen.at(place.x, place.y), place.colour) << place.name;
    }
}

}  // namespace
