// The fort defence: the flame sprites, any key shooting, the arrow's flight and what stays on the screen.
#include <algorithm>
#include <optional>

#include "frame/image_block.h"
#include "graphics/graphics.h"
#include "scenes/second_expedition/second_expedition.h"
#include "tests/second_expedition/expedition_harness.h"

namespace second_expedition_test {
namespace {

using first_expedition_test::box_not_of;
using first_expedition_test::sprite_of;

constexpr const char* shoot_prompt = "PRESS ANY KEY TO SHOOT ARROW.";

struct Shape {
    platform::Rect area;  // where to look: the shape and nothing else of the drawing
    platform::Rect box;   // the columns and rows it must fill
    int seed_x, seed_y;
};
constexpr Shape shapes[] = {
    {{0, 0, 13, 36}, {2, 0, 12, 35}, 4, 18},
    {{13, 0, 36, 36}, {14, 0, 31, 35}, 22, 17},
    {{100, 0, 119, 36}, {106, 2, 117, 31}, 111, 18},
    {{119, 0, 136, 36}, {121, 2, 134, 35}, 128, 21},
};

TEST_F(ExpeditionTest, FlameShapesAreSolidAndStayInTheirRectangles) {
    static platform::Screen drawn;
    ASSERT_EQ(run(
                  [] {
                      clearviewport();
                      draw_fort_sprites();
                      drawn = platform::screen();
                  },
                  {}),
              0);
    int outside = 0;
    for (int y = 0; y < platform::screen_height; ++y) {
        for (int x = 0; x < platform::screen_width; ++x) {
            const bool captured = y <= 36 && (x <= 36 || (x >= 100 && x <= 136));
            const int colour = drawn.at(x, y);
            EXPECT_TRUE(colour == BLACK || colour == LIGHTBLUE) << x << "," << y;
            if (!captured && colour != BLACK) ++outside;
        }
    }
    EXPECT_EQ(outside, 0);
    for (const Shape& shape : shapes) {
        const platform::Rect box = box_not_of(drawn, BLACK, shape.area);
        EXPECT_EQ(box.left, shape.box.left);
        EXPECT_EQ(box.right, shape.box.right);
        EXPECT_EQ(box.top, shape.box.top);
        EXPECT_EQ(box.bottom, shape.box.bottom);
        EXPECT_EQ(drawn.at(shape.seed_x, shape.seed_y), LIGHTBLUE);
        // Filled: on every row the shape is one run without holes.
        for (int y = box.top; y <= box.bottom; ++y) {
            const platform::Rect row = box_not_of(drawn, BLACK, {shape.area.left, y, shape.area.right, y});
            for (int x = row.left; x <= row.right; ++x) EXPECT_EQ(drawn.at(x, y), LIGHTBLUE) << x << "," << y;
        }
    }
}

// One put of a sprite: which one and where.
struct Put {
    bool b;
    int x, y;
};
using Shown = std::vector<Put>;

// What stands on the fort at every delay after the arrow's flight, in order.
std::vector<Shown> flame_frames() {
    const Shown pairs[] = {{{false, 335, 260}, {true, 325, 220}},
                           {{false, 350, 210}, {true, 345, 175}},
                           {{false, 380, 170}, {true, 375, 135}}};
    std::vector<Shown> frames;
    for (const Shown& pair : pairs) {
        frames.push_back(pair);       // shown for 250 ms
        frames.push_back({pair[1]});  // the first sprite taken away
        frames.push_back({});         // and the second
    }
    Shown track;
    for (const Shown& pair : pairs) {
        track.insert(track.end(), pair.begin(), pair.end());
        frames.push_back(track);  // laid down for good
    }
    for (int y = 210; y >= 198; y -= 4) {
        Shown standing = track;
        standing.push_back({false, 430, y});
        standing.push_back({true, 460, y});
        frames.push_back(standing);
        for (int lift = 0; lift <= 32; lift += 4) {
            Shown with = standing;
            with.push_back({false, 460, y - lift});
            frames.push_back(with);
            with.back() = {true, 435, y - lift - 2};
            frames.push_back(with);
        }
        frames.push_back(track);
    }
    return frames;
}

class FortTest : public ExpeditionTest {
protected:
    struct Watch {
        Sprite a, b;
        std::optional<platform::Screen> before_track, prompt;
    };
    Watch watch(int shoot_key) {
        Watch seen;
        backend_.on_delay = [&](int ms, const platform::Screen& screen) {
            if (ms != 250 || seen.before_track) return;
            // The first pair of the track is out; take it off again.
            seen.a = sprite_of(fort_sprite_a);
            seen.b = sprite_of(fort_sprite_b);
            seen.before_track = screen;
            xor_put(*seen.before_track, seen.a, 335, 260);
            xor_put(*seen.before_track, seen.b, 325, 220);
        };
        backend_.on_key_wait = [&](const platform::Screen& screen) { seen.prompt = screen; };
        EXPECT_EQ(run(show_fort_defence, {shoot_key, ' '}), 0);
        return seen;
    }
};

TEST_F(FortTest, AnyKeyShootsAndEveryKeyGivesTheSameScreen) {
    const Watch space = watch(' ');
    ASSERT_TRUE(space.prompt);
    for (int key : {27, 13, int{'x'}, int{'0'}}) {
        backend_.clear_events();
        const Watch other = watch(key);
        ASSERT_TRUE(other.prompt) << key;
        EXPECT_EQ(other.prompt->pixels, space.prompt->pixels) << key;
        EXPECT_EQ(events("key "), (std::vector<std::string>{"key " + std::to_string(key), "key 32"}));
    }
}

TEST_F(FortTest, TextsStandWhereTheFortLeavesRoom) {
    ASSERT_EQ(run(show_fort_defence, {' ', ' '}), 0);
    const std::vector<TextEvent> lines = texts();
    ASSERT_EQ(lines.size(), 6u);  // two lines, the shoot prompt and its erasure, the closing prompt twice
    const int xs[] = {0, 0, 100, 100};
    const int ys[] = {0, 18, 410, 410};
    const int colours[] = {WHITE, WHITE, WHITE, BLACK};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(lines[i].x, xs[i]);
        EXPECT_EQ(lines[i].y, ys[i]);
        EXPECT_EQ(lines[i].colour, colours[i]);
        EXPECT_EQ(lines[i].font, DEFAULT_FONT);
        EXPECT_EQ(lines[i].size, 2);
        EXPECT_TRUE(fits_the_screen(lines[i])) << lines[i].text;
    }
    EXPECT_EQ(lines[2].text, shoot_prompt);
    EXPECT_EQ(lines[3].text, shoot_prompt);
    // The erased prompt comes after the key that shoots.
    const std::vector<std::string> all = events();
    const auto key = std::find(all.begin(), all.end(), "key 32");
    const auto erased = std::find(all.begin(), all.end(), "text 100 410 0 0 2 \"PRESS ANY KEY TO SHOOT ARROW.\"");
    EXPECT_LT(key, erased);
}

TEST_F(FortTest, PacingOfArrowTrackAndFlicker) {
    ASSERT_EQ(run(show_fort_defence, {' ', ' '}), 0);
    std::vector<Pacing> expected = {{"delay 3", 105}};
    for (int row = 0; row < 3; ++row) {
        expected.push_back({"delay 250", 1});
        expected.push_back({"delay 20", 2});
    }
    expected.push_back({"delay 250", 3});
    for (int row = 0; row < 4; ++row) {
        expected.push_back({"delay 80", 1 + 9 * 2});
        expected.push_back({"delay 20", 1});
    }
    EXPECT_EQ(pacing(events()), expected);
}

TEST_F(FortTest, ArrowEndsAtItsMarkAndLeavesABlackStreak) {
    const Watch seen = watch(' ');
    ASSERT_TRUE(seen.prompt);
    const platform::Screen& screen = *seen.prompt;
    for (int x = 350; x <= 378; ++x) EXPECT_EQ(screen.at(x, 319), LIGHTRED) << x;
    EXPECT_EQ(screen.at(375, 313), LIGHTBLUE);
    EXPECT_EQ(screen.at(379, 319), LIGHTBLUE);
    EXPECT_EQ(screen.at(380, 319), first_expedition_test::fixture_colour(380, 319));
    // The shafts and head strokes drawn over in black, from x 245 on.
    for (int x = 245; x <= 349; ++x) EXPECT_EQ(screen.at(x, 319), BLACK) << x;
    for (int x = 270; x <= 374; ++x) EXPECT_EQ(screen.at(x, 313), BLACK) << x;
    // The bent string and the resting arrow are gone, the released string stands.
    EXPECT_EQ(screen.at(214, 320), BLACK);
    EXPECT_EQ(screen.at(220, 308), BLACK);
    EXPECT_EQ(screen.at(230, 320), BLACK);
    EXPECT_TRUE(box_not_of(screen, LIGHTCYAN, {227, 291, 227, 345}).empty());
}

TEST_F(FortTest, FlamesStandWhereEachFrameWantsThem) {
    const std::vector<Shown> expected = flame_frames();
    std::optional<platform::Screen> fort;
    Sprite a, b;
    std::size_t frame = 0;
    std::vector<std::size_t> wrong;
    backend_.on_delay = [&](int ms, const platform::Screen& screen) {
        if (ms == 3) return;  // the arrow
        if (!fort) {
            a = sprite_of(fort_sprite_a);
            b = sprite_of(fort_sprite_b);
            fort = screen;
            xor_put(*fort, a, 335, 260);
            xor_put(*fort, b, 325, 220);
        }
        platform::Screen drawn = *fort;
        if (frame < expected.size()) {
            for (const Put& put : expected[frame]) xor_put(drawn, put.b ? b : a, put.x, put.y);
        }
        if (frame >= expected.size() || differences(screen, drawn, {230, 100, 560, 400}) != 0) {
            wrong.push_back(frame);
        }
        ++frame;
    };
    ASSERT_EQ(run(show_fort_defence, {' ', ' '}), 0);
    EXPECT_EQ(frame, expected.size());
    EXPECT_EQ(wrong, std::vector<std::size_t>{});
}

TEST_F(FortTest, AfterTheFlickerExactlyTheOddPutsRemain) {
    const Watch seen = watch(' ');
    ASSERT_TRUE(seen.before_track && seen.prompt);
    ASSERT_EQ(seen.a.width, 37);
    ASSERT_EQ(seen.b.height, 37);
    // The three pairs of the second pass and the three puts of the final frame.
    platform::Screen remains = *seen.prompt;
    xor_put(remains, seen.a, 335, 260);
    xor_put(remains, seen.b, 325, 220);
    xor_put(remains, seen.a, 350, 210);
    xor_put(remains, seen.b, 345, 175);
    xor_put(remains, seen.a, 380, 170);
    xor_put(remains, seen.b, 375, 135);
    xor_put(remains, seen.a, 430, 194);
    xor_put(remains, seen.b, 460, 194);
    xor_put(remains, seen.a, 460, 158);
    EXPECT_EQ(differences(remains, *seen.before_track, {230, 100, 560, 400}), 0);
    // And they do show: the standing pair is not the fort picture.
    EXPECT_GT(differences(*seen.prompt, *seen.before_track, {430, 194, 496, 230}), 100);
}

TEST_F(FortTest, SpriteBuffersAreFreedBeforeTheRestart) {
    ASSERT_EQ(run(show_fort_defence, {' ', ' '}), 0);
    EXPECT_FALSE(fort_sprite_a);
    EXPECT_FALSE(fort_sprite_b);
    EXPECT_EQ(events("graphics "),
              (std::vector<std::string>{"graphics open", "graphics close", "graphics open", "graphics close"}));
}

// A sprite buffer that cannot be had ends the program as a picture block does.
TEST_F(FortTest, NoMemoryForASpriteEndsWithStatus12) {
    for (int successes : {0, 1}) {
        backend_.clear_events();
        fail_allocations_after(successes);
        EXPECT_EQ(run(show_fort_defence, {' '}), 12) << successes;
        EXPECT_TRUE(events("picture ").empty()) << successes;
        fail_allocations_after(-1);
    }
}

}  // namespace
}  // namespace second_expedition_test
