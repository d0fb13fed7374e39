// Portaging: the canoe and the three carrier poses, the walk C, A, B frame by frame, the frame left standing.
#include <algorithm>
#include <optional>

#include "frame/drawing.h"
#include "graphics/graphics.h"
#include "scenes/first_expedition/first_expedition.h"
#include "tests/support/scene_harness.h"

namespace first_expedition_test {
namespace {

// The carriers' rows and a margin: black but for the frames; the rough water lies above them.
constexpr platform::Rect above_ground{0, 181, 639, 268};

// Rows of a colour in a drawing, as an inclusive range.
std::pair<int, int> rows_of(const platform::Screen& screen, int colour) {
    int top = 480, bottom = -1;
    for (int y = 0; y < platform::screen_height; ++y) {
        for (int x = 0; x < platform::screen_width; ++x) {
            if (screen.at(x, y) == colour) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    return {top, bottom};
}

struct Pose {
    const char* name;
    void (*draw)(std::int16_t);
    int left, right;
};

void PrintTo(const Pose& pose, std::ostream* out) { *out << pose.name; }

class CarrierPoseTest : public SceneTest, public ::testing::WithParamInterface<Pose> {};

// A man under the canoe: shirt and raised arms from just under it down to
// row 227, trousers to 263, shoes below, within the pose's own columns.
TEST_P(CarrierPoseTest, StandsWithinItsColumnsAndRows) {
    const Pose& pose = GetParam();
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    for (const int dx : {0, 75}) {
        clearviewport();
        pose.draw(static_cast<std::int16_t>(dx));
        const platform::Screen& screen = platform::screen();
        const platform::Rect box = box_not_of(screen, BLACK, {0, 0, 639, 479});
        EXPECT_EQ(box.left, pose.left + dx);
        EXPECT_EQ(box.right, pose.right + dx);
        const auto [shirt_top, shirt_bottom] = rows_of(screen, LIGHTBLUE);
        EXPECT_GE(shirt_top, 203);
        EXPECT_LE(shirt_top, 205);
        EXPECT_EQ(shirt_bottom, 227);
        EXPECT_EQ(rows_of(screen, GREEN), (std::pair{228, 263}));
        const auto [shoes_top, shoes_bottom] = rows_of(screen, LIGHTGRAY);
        EXPECT_GT(shoes_top, 228);
        EXPECT_EQ(shoes_bottom, 267);
        EXPECT_EQ(box.top, shirt_top);
        EXPECT_EQ(box.bottom, 267);
    }
    closegraph();
}

// The colours a man may have on a row: shirt and raised arms LIGHTBLUE down
// to row 227, with the head (BROWN) bowed under the canoe; trousers GREEN on
// rows 228 to 263, where a lifted shoe (LIGHTGRAY) may be too; shoes alone
// below.
bool allowed_on_row(int colour, int y) {
    if (y <= 227) return colour == LIGHTBLUE || (colour == BROWN && y <= 214);
    if (y <= 263) return colour == GREEN || colour == LIGHTGRAY;
    return y <= 267 && colour == LIGHTGRAY;
}

// Each man is drawn in unfilled outlines: every pixel in its part's colour,
// no pixel inside a filled patch, and shirt, trousers and the shoes on the
// ground each closing round black.
TEST_P(CarrierPoseTest, IsUnfilledOutlinesInEachPartsColour) {
    const Pose& pose = GetParam();
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    for (const int dx : {0, 75}) {
        clearviewport();
        pose.draw(static_cast<std::int16_t>(dx));
        const int left = pose.left + dx - 2, top = 198;
        const Sprite man = capture(platform::screen(), left, top, pose.right + dx + 2, 270);
        int wrong = 0;
        for (int y = 0; y < man.height; ++y) {
            for (int x = 0; x < man.width; ++x) {
                const int colour = man.at(x, y);
                if (colour == BLACK || allowed_on_row(colour, y + top)) continue;
                if (++wrong <= 3) ADD_FAILURE() << "colour " << colour << " at " << x + left << "," << y + top;
            }
        }
        EXPECT_EQ(wrong, 0) << "dx " << dx;
        for (const int colour : {LIGHTBLUE, GREEN, LIGHTGRAY, BROWN}) {
            EXPECT_EQ(filled_pixels(man, colour), 0) << "colour " << colour << ", dx " << dx;
        }
        const Sprite shoes = capture(platform::screen(), left, 264, pose.right + dx + 2, 267);
        for (const auto& [part, colour] : {std::pair{&man, LIGHTBLUE}, {&man, GREEN}, {&shoes, LIGHTGRAY}}) {
            const std::vector<SpritePixel> inside = enclosed_by_colour(*part, colour);
            EXPECT_FALSE(inside.empty()) << "colour " << colour << " shuts nothing in, dx " << dx;
            for (const SpritePixel& p : inside) EXPECT_EQ(p.colour, BLACK) << "colour " << colour << ", dx " << dx;
        }
    }
    closegraph();
}

INSTANTIATE_TEST_SUITE_P(ThreePoses, CarrierPoseTest,
                         ::testing::Values(Pose{"a", draw_carrier_a, 61, 87}, Pose{"b", draw_carrier_b, 64, 91},
                                           Pose{"c", draw_carrier_c, 77, 102}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneTest, CanoeIsAnUpturnedRedHullFromRow186To216) {
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    clearviewport();
    draw_portage_canoe(8);
    const platform::Screen& screen = platform::screen();
    const platform::Rect box = box_not_of(screen, BLACK, {0, 0, 639, 479});
    EXPECT_EQ(box.left, 30);
    EXPECT_EQ(box.right, 203);
    EXPECT_EQ(box.top, 186);
    EXPECT_EQ(box.bottom, 216);
    EXPECT_EQ(screen.at(45, 195), RED);  // the filled hull
    EXPECT_EQ(screen.at(150, 200), RED);
    EXPECT_EQ(screen.at(150, 205), BLACK);  // the underside, where the carriers stand
    EXPECT_EQ(rows_of(screen, RED), (std::pair{186, 216}));
    closegraph();
}

// The canoe is one solid RED hull: nothing but RED drawn, nothing shut in
// by it, and at every offset the same pixels, moved.
TEST_F(SceneTest, CanoeIsASolidRedHullThatMovesWhole) {
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    clearviewport();
    draw_portage_canoe(0);
    const platform::Screen at_zero = platform::screen();
    const test_support::Sprite whole = capture(at_zero, 0, 0, 639, 479);
    int not_red = 0;
    for (int y = 0; y < platform::screen_height; ++y)
        for (int x = 0; x < platform::screen_width; ++x)
            not_red += at_zero.at(x, y) != BLACK && at_zero.at(x, y) != RED;
    EXPECT_EQ(not_red, 0);
    EXPECT_TRUE(enclosed_by_colour(whole, RED).empty()) << "a hole in the hull";
    for (const int dx : {8, 18}) {
        clearviewport();
        draw_portage_canoe(static_cast<std::int16_t>(dx));
        int moved_wrong = 0;
        for (int y = 0; y < platform::screen_height; ++y)
            for (int x = 0; x < platform::screen_width; ++x)
                moved_wrong += platform::screen().at(x, y) != (x >= dx ? at_zero.at(x - dx, y) : int{BLACK});
        EXPECT_EQ(moved_wrong, 0) << "dx " << dx;
    }
    closegraph();
}

class PortageWalkTest : public SceneTest {
protected:
    // The three frames as the drawings give them.
    void build_references() {
        int driver = DETECT, mode = 0;
        initgraph(&driver, &mode, "");
        struct Build {
            Sprite* frame;
            int canoe_dx;
            void (*carrier)(std::int16_t);
            platform::Rect rect;
        };
        for (const Build& build : {Build{&frame_a_, 0, draw_carrier_a, {22, 186, 195, 267}},
                                   Build{&frame_b_, 8, draw_carrier_b, {26, 186, 207, 267}},
                                   Build{&frame_c_, 18, draw_carrier_c, {33, 186, 224, 267}}}) {
            clearviewport();
            draw_portage_canoe(static_cast<std::int16_t>(build.canoe_dx));
            build.carrier(0);
            build.carrier(75);
            *build.frame =
                capture(platform::screen(), build.rect.left, build.rect.top, build.rect.right, build.rect.bottom);
        }
        closegraph();
    }

    // Pixels above the ground that are not black with `frame` at (left, 186).
    static int mismatches(const platform::Screen& screen, const Sprite& frame, int left) {
        int count = 0;
        for (int y = above_ground.top; y <= above_ground.bottom; ++y) {
            for (int x = above_ground.left; x <= above_ground.right; ++x) {
                const int sx = x - left;
                const int sy = y - 186;
                const bool on = sx >= 0 && sx < frame.width && sy >= 0 && sy < frame.height;
                if (screen.at(x, y) != (on ? frame.at(sx, sy) : 0)) ++count;
            }
        }
        return count;
    }

    Sprite frame_a_, frame_b_, frame_c_;
};

TEST_F(PortageWalkTest, WalksInStepsOfCThenAThenBAndLeavesFrameCAt437) {
    build_references();
    struct Shown {
        const Sprite* frame;
        int left;
    };
    std::vector<Shown> expected;
    for (int x = 0; x <= 400; x += 25) {
        expected.push_back({&frame_c_, x});
        expected.push_back({&frame_a_, x + 6});
        expected.push_back({&frame_b_, x + 12});
    }
    ASSERT_EQ(expected.size(), 51u);
    std::size_t frame = 0;
    int wrong = 0;
    std::optional<platform::Screen> last;
    std::vector<std::pair<int, int>> sizes;
    backend_.on_delay = [&](int ms, const platform::Screen& screen) {
        EXPECT_EQ(ms, 200);
        if (frame == 0) {
            for (const ImageBlock* block : {&portage_frame_a, &portage_frame_b, &portage_frame_c}) {
                const Sprite held = sprite_of(*block);
                sizes.emplace_back(held.width, held.height);
            }
        }
        if (frame < expected.size()) wrong += mismatches(screen, *expected[frame].frame, expected[frame].left) != 0;
        ++frame;
    };
    int waits = 0;
    backend_.on_key_wait = [&](const platform::Screen& screen) {
        if (++waits == 2) last = screen;
    };
    ASSERT_EQ(run(show_portaging, {' ', ' '}), 0);
    EXPECT_EQ(frame, 51u);
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(sizes, (std::vector<std::pair<int, int>>{{174, 82}, {182, 82}, {192, 82}}));
    ASSERT_TRUE(last);
    EXPECT_EQ(mismatches(*last, frame_c_, 437), 0);
    EXPECT_EQ(437 + frame_c_.width - 1, 628);
    // The ground down to the caption is untouched.
    EXPECT_TRUE(box_not_of(*last, BROWN, {0, 269, 639, 295}).empty());
    EXPECT_FALSE(portage_frame_a);
    EXPECT_FALSE(portage_frame_b);
    EXPECT_FALSE(portage_frame_c);
}

// The ground laid from row 269 stays the scene's: at the closing prompt every
// pixel of it is BROWN but the caption's and the prompt's letters; the rough
// water stands above the carriers' rows.
TEST_F(SceneTest, TheGroundFromRow269KeepsItsBrownUnderTheCaptionAndPrompt) {
    std::optional<platform::Screen> last;
    int waits = 0;
    backend_.on_key_wait = [&](const platform::Screen& screen) {
        if (++waits == 2) last = screen;
    };
    ASSERT_EQ(run(show_portaging, {' ', ' '}), 0);
    ASSERT_TRUE(last);
    int brown = 0, letters = 0;
    for (int y = 269; y <= 479; ++y)
        for (int x = 0; x <= 639; ++x) {
            const std::uint8_t pixel = last->at(x, y);
            if (pixel == BROWN) ++brown;
            if (pixel == WHITE) ++letters;
        }
    EXPECT_EQ(brown + letters, 640 * 211);
    EXPECT_GT(brown, 640 * 211 - 3000);
    // The rapids: blue water above row 186, none between the carriers' rows and the ground.
    EXPECT_FALSE(box_not_of(*last, BLACK, {0, 30, 639, 180}).empty());
    int blue_below = 0;
    for (int y = 186; y <= 268; ++y)
        for (int x = 0; x <= 639; ++x) blue_below += last->at(x, y) == BLUE;
    EXPECT_EQ(blue_below, 0);
}

TEST_F(SceneTest, EscAtTheFirstPromptEndsBeforeAnyFrameIsBuilt) {
    EXPECT_EQ(run(show_portaging, {27}), 1);
    EXPECT_TRUE(events("delay ").empty());
    EXPECT_FALSE(portage_frame_c);
}

}  // namespace
}  // namespace first_expedition_test
