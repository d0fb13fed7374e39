// The Griffon: the two sprites, the crossing over black, the sinking on the sea with its cues, the wreck map.
#include <algorithm>
#include <optional>

#include "frame/drawing.h"
#include "graphics/graphics.h"
#include "scenes/first_expedition/first_expedition.h"
#include "tests/support/scene_harness.h"

namespace first_expedition_test {
namespace {

constexpr platform::Rect sky{0, 60, 639, 166};   // the ship's rows, under the narration
constexpr platform::Rect sea{0, 167, 639, 455};  // above the prompt

// Pixels of `area` that are not `base` with `sprite` XORed in at (left, top).
int mismatches(const platform::Screen& screen, const platform::Rect& area, int base, const Sprite& sprite, int left,
               int top) {
    int count = 0;
    for (int y = area.top; y <= area.bottom; ++y) {
        for (int x = area.left; x <= area.right; ++x) {
            const int sx = x - left;
            const int sy = y - top;
            const bool on = sx >= 0 && sx < sprite.width && sy >= 0 && sy < sprite.height;
            if (screen.at(x, y) != (base ^ (on ? sprite.at(sx, sy) : 0))) ++count;
        }
    }
    return count;
}

platform::Rect sprite_box(const Sprite& sprite) {
    platform::Screen canvas;
    for (int y = 0; y < sprite.height; ++y) {
        for (int x = 0; x < sprite.width; ++x) canvas.pixels[y * platform::screen_width + x] = sprite.at(x, y);
    }
    return box_not_of(canvas, BLACK, {0, 0, sprite.width - 1, sprite.height - 1});
}

class GriffonTest : public SceneTest {
protected:
    struct Watch {
        Sprite ship, wreck;
        std::vector<int> crossing_x;
        int crossing_mismatches = 0;
        int crossing_delays_not_20 = 0;
        std::optional<platform::Screen> after_crossing;  // as the yellow lines begin
        std::vector<int> sinking_y;
        int sinking_mismatches = 0;
        std::optional<platform::Screen> animation_end, map_end;
    };

    Watch watch_griffon() {
        Watch watch;
        bool sailing = false;
        backend_.on_delay = [&](int ms, const platform::Screen& screen) {
            if (ms == 3000) {
                sailing = true;
                return;
            }
            if (!sailing) return;
            if (ms != 20) ++watch.crossing_delays_not_20;
            if (watch.ship.pixels.empty()) watch.ship = sprite_of(griffon_sprite);
            // Over black the ship shows as itself: find its left edge and compare.
            const platform::Rect drawn = box_not_of(screen, BLACK, sky);
            const int left = drawn.left - sprite_box(watch.ship).left;
            watch.crossing_x.push_back(left);
            watch.crossing_mismatches += mismatches(screen, sky, BLACK, watch.ship, left, 90);
            watch.crossing_mismatches += mismatches(screen, sea, LIGHTBLUE, {}, 0, 0);
        };
        backend_.on_event = [&](std::string_view event, const platform::Screen& screen) {
            if (event.starts_with("text 0 25 14 ") && !watch.after_crossing) watch.after_crossing = screen;
            if (event == "cue blub.wav") {
                sailing = false;
                if (watch.wreck.pixels.empty()) watch.wreck = sprite_of(wreck_sprite);
                const platform::Rect drawn = differing_box(screen, *watch.after_crossing, sea);
                const int top = drawn.top - sprite_box(watch.wreck).top;
                watch.sinking_y.push_back(top);
                watch.sinking_mismatches += mismatches(screen, sea, LIGHTBLUE, watch.wreck, 510, top);
            }
        };
        backend_.on_key_wait = [&](const platform::Screen& screen) {
            (watch.animation_end ? watch.map_end : watch.animation_end) = screen;
        };
        EXPECT_EQ(run(show_griffon, {' ', ' '}), 0);
        return watch;
    }
};

TEST_F(GriffonTest, ShipSailsThreeHundredTwentyFramesOverBlackAndLeavesNoCopy) {
    const Watch watch = watch_griffon();
    ASSERT_EQ(watch.crossing_x.size(), 320u);
    for (int i = 0; i < 320; ++i) ASSERT_EQ(watch.crossing_x[i], 191 + i) << "frame " << i;
    EXPECT_EQ(watch.crossing_mismatches, 0);
    EXPECT_EQ(watch.crossing_delays_not_20, 0);
    ASSERT_TRUE(watch.after_crossing);
    EXPECT_TRUE(box_not_of(*watch.after_crossing, BLACK, sky).empty());
    EXPECT_TRUE(box_not_of(*watch.after_crossing, LIGHTBLUE, {0, 167, 639, 479}).empty());
    // Both sprites are given back by the end of the scene.
    EXPECT_FALSE(griffon_sprite);
    EXPECT_FALSE(wreck_sprite);
}

TEST_F(GriffonTest, ShipUnderSailHasItsHullMastsAndSevenSails) {
    const Watch watch = watch_griffon();
    const Sprite& ship = watch.ship;
    ASSERT_EQ(ship.width, 121);
    ASSERT_EQ(ship.height, 76);
    auto at = [&](int x, int y) { return ship.at(x - 191, y - 90); };
    EXPECT_EQ(at(236, 157), BROWN);
    for (const auto& [x, y] :
         {std::pair{214, 130}, {214, 143}, {245, 102}, {245, 118}, {245, 137}, {276, 127}, {276, 140}}) {
        EXPECT_EQ(at(x, y), WHITE) << "sail at " << x << "," << y;
    }
    // The middle mast's top is the highest point; the hull's keel the lowest.
    const platform::Rect box = sprite_box(ship);
    EXPECT_EQ(box.top + 90, 91);
    EXPECT_EQ(at(245, 91), BROWN);
    EXPECT_EQ(box.bottom + 90, 165);
}

// Under sail the hull is filled solid BROWN, and each sail, filled from its seed, is solid WHITE with nothing of any
// other colour inside it.
TEST_F(GriffonTest, ShipsHullAndSailsAreFilledSolid) {
    const Watch watch = watch_griffon();
    ASSERT_EQ(watch.ship.at(236 - 191, 157 - 90), BROWN);
    EXPECT_TRUE(enclosed_by_region(watch.ship, 236 - 191, 157 - 90).empty()) << "a hole in the hull";
    for (const auto& [x, y] :
         {std::pair{214, 130}, {214, 143}, {245, 102}, {245, 118}, {245, 137}, {276, 127}, {276, 140}}) {
        ASSERT_EQ(watch.ship.at(x - 191, y - 90), WHITE) << "sail at " << x << "," << y;
        EXPECT_TRUE(enclosed_by_region(watch.ship, x - 191, y - 90).empty()) << "sail at " << x << "," << y;
    }
}

// The wreck is WHITE and BROWN only, so that it shows on the sea in the
// ship's own two colours: the hull's band is filled solid WHITE, and each torn sail filled from its seed is solid BROWN.
TEST_F(GriffonTest, WreckIsWhiteAndBrownOnlyWithItsBandAndSailsSolid) {
    const Watch watch = watch_griffon();
    const Sprite& wreck = watch.wreck;
    ASSERT_EQ(wreck.width, 77);
    for (const auto colour : wreck.pixels) {
        EXPECT_TRUE(colour == BLACK || colour == WHITE || colour == BROWN) << "colour " << int{colour};
        if (colour != BLACK && colour != WHITE && colour != BROWN) break;
    }
    ASSERT_EQ(wreck.at(539 - 518, 286 - 252), WHITE);
    EXPECT_TRUE(enclosed_by_region(wreck, 539 - 518, 286 - 252).empty()) << "a hole in the hull's band";
    for (const auto& [x, y] : {std::pair{539, 268}, {569, 261}, {566, 268}, {551, 275}, {567, 293}}) {
        ASSERT_EQ(wreck.at(x - 518, y - 252), BROWN) << "torn sail at " << x << "," << y;
        EXPECT_TRUE(enclosed_by_region(wreck, x - 518, y - 252).empty()) << "torn sail at " << x << "," << y;
    }
}

TEST_F(GriffonTest, WreckSinksInTenCuedStepsAndRestsAt510And370) {
    const Watch watch = watch_griffon();
    EXPECT_EQ(events("cue "), std::vector<std::string>(10, "cue blub.wav"));
    EXPECT_EQ(watch.sinking_y, (std::vector<int>{170, 190, 210, 230, 250, 270, 290, 310, 330, 350}));
    EXPECT_EQ(watch.sinking_mismatches, 0);
    ASSERT_TRUE(watch.animation_end);
    EXPECT_EQ(mismatches(*watch.animation_end, sea, LIGHTBLUE, watch.wreck, 510, 370), 0);
    EXPECT_EQ(sprite_box(watch.wreck).bottom + 370, 450);

    // Drawn WHITE and BROWN, the wreck shows on the sea as a BROWN hull and WHITE sails.
    ASSERT_EQ(watch.wreck.width, 77);
    ASSERT_EQ(watch.wreck.height, 81);
    EXPECT_EQ(watch.wreck.at(539 - 518, 286 - 252), WHITE);
    EXPECT_EQ(watch.animation_end->at(510 + 539 - 518, 370 + 286 - 252), BROWN);
    for (const auto& [x, y] : {std::pair{539, 268}, {569, 261}, {566, 268}, {551, 275}, {567, 293}}) {
        EXPECT_EQ(watch.wreck.at(x - 518, y - 252), BROWN) << "torn sail at " << x << "," << y;
        EXPECT_EQ(watch.animation_end->at(510 + x - 518, 370 + y - 252), WHITE);
    }
}

TEST_F(GriffonTest, NarrationIsHeldThreeSecondsWithoutAKeyWait) {
    watch_griffon();
    const std::vector<std::string> all = events();
    const auto hold = std::find(all.begin(), all.end(), "delay 3000");
    ASSERT_NE(hold, all.end());
    const auto first_wait = std::find(all.begin(), all.end(), "wait key");
    EXPECT_LT(hold, first_wait);
    const std::vector<TextEvent> lines = texts();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0].x, 0);
    EXPECT_EQ(lines[0].y, 0);
    EXPECT_EQ(lines[0].size, 7);
    EXPECT_EQ(lines[1].x, 0);
    EXPECT_GT(lines[1].y, 0);
}

TEST_F(GriffonTest, WreckMapMarksTheSpotWithACrossInADisc) {
    const Watch watch = watch_griffon();
    ASSERT_TRUE(watch.map_end);
    const platform::Screen& map = *watch.map_end;
    struct Pixel {
        int x, y, colour;
    };
    const Pixel pixels[] = {
        {455, 394, LIGHTCYAN}, {466, 405, LIGHTCYAN}, {452, 404, LIGHTCYAN},  // the disc
        {460, 388, BLACK},     {449, 399, BLACK},     {471, 399, BLACK},      // its ring and the cross
        {460, 389, BLACK},     {460, 410, BLACK},     {460, 399, BLACK},     {455, 399, BLACK},
        {460, 386, -1},        {474, 399, -1},        {449, 388, -1},  // the map beyond it
    };
    for (const Pixel& pixel : pixels) {
        const int expected = pixel.colour < 0 ? fixture_colour(pixel.x, pixel.y) : pixel.colour;
        EXPECT_EQ(map.at(pixel.x, pixel.y), expected) << pixel.x << "," << pixel.y;
    }
    std::vector<std::string> labels;
    for (const TextEvent& text : texts()) {
        if (text.x == 525)
            labels.push_back(std::to_string(text.y) + " " + std::to_string(text.colour) + " " +
                             std::to_string(text.size) + " " + text.text);
    }
    EXPECT_EQ(labels,
              (std::vector<std::string>{"383 11 5 The GRIFFON", "393 11 5 probably sank", "403 11 5 at the X."}));
    EXPECT_EQ(events("picture "), std::vector<std::string>{"picture gtlakes.bgi 0"});
    EXPECT_EQ(events("graphics ").size(), 4u);  // the run's open and close around one restart
}

}  // namespace
}  // namespace first_expedition_test
