// The canoe journey and race: the eight frames and their capture order, every stroke frame by frame
// over black lanes, the final places, the race's start key, the frames freed, the river valley.
#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "activities/activities.h"
#include "lesson/lesson.h"
#include "graphics/graphics.h"
#include "tests/activities/activity_harness.h"

namespace activities_test {
namespace {

// The two lanes, and the water between them, where only the race's finish line (x 7 and 8) stands.
constexpr platform::Rect upper_lane{0, 180, 639, 208}, lower_lane{0, 230, 639, 258}, between_lanes{0, 209, 639, 229};
constexpr int finish_x = 7;

// Lane pixels that are not the frames on black, and water between the lanes that is not black.
int wrong_in_lanes(const platform::Screen& screen, const std::vector<Placed>& shown) {
    int wrong = mismatches_on_black(screen, upper_lane, shown) + mismatches_on_black(screen, lower_lane, shown);
    for (int y = between_lanes.top; y <= between_lanes.bottom; ++y)
        for (int x = between_lanes.left; x <= between_lanes.right; ++x)
            wrong += x != finish_x && x != finish_x + 1 && screen.at(x, y) != BLACK;
    return wrong;
}

void run_journey() { canoe_run(canoe_mode::journey); }

// The frames as canoe_run holds them at the first delay of a run, and what the
// screen shows at every delay.
struct WatchedRun {
    std::vector<Sprite> frames;
    std::vector<int> delays;
    std::vector<int> wrong_lanes;  // per delay: lane pixels that are not the expected frames on black
    std::optional<platform::Screen> last_key_screen;
};

// A put of `frame` (index into canoe_frames) at (x, y) held for `ms`.
struct Shown {
    int frame, x, y;
};
struct Step {
    std::vector<Shown> shown;
    int ms;
};

std::vector<Step> journey_steps() {
    std::vector<Step> steps;
    for (int x = 520; x >= 40; x -= 40) {
        for (int pose = 1; pose <= 3; ++pose) steps.push_back({{{pose + 3, x, 230}}, 200});
        for (int d = 0; d <= 40; d += 2) steps.push_back({{{7, x - d, 230}}, 20});
    }
    return steps;
}

std::vector<Step> race_steps() {
    std::vector<Step> steps;
    for (int x = 520; x >= 40; x -= 40) {
        const int behind = x <= 320 ? 10 : 0;
        for (int pose = 1; pose <= 3; ++pose) {
            steps.push_back({{{pose + 3, x + behind, 230}, {pose - 1, x, 180}}, 200});
        }
        for (int d = 0; d <= 40; d += 2) steps.push_back({{{7, x + behind - d, 230}, {3, x - d, 180}}, 20});
    }
    return steps;
}

std::vector<Placed> placed(const WatchedRun& run, const std::vector<Shown>& shown) {
    std::vector<Placed> result;
    for (const Shown& s : shown) result.push_back({&run.frames[s.frame], s.x, s.y});
    return result;
}

WatchedRun watch(Routine routine, const std::string& keys, const std::vector<Step>& expected) {
    WatchedRun run;
    Session watched(keys);
    watched.on_delay = [&](int ms, const platform::Screen& screen) {
        if (run.frames.empty()) {
            for (const ImageBlock& frame : canoe_frames) run.frames.push_back(sprite_of(frame));
        }
        const std::size_t i = run.delays.size();
        run.delays.push_back(ms);
        if (i < expected.size()) run.wrong_lanes.push_back(wrong_in_lanes(screen, placed(run, expected[i].shown)));
    };
    watched.on_event = [&](std::string_view event, const platform::Screen& screen) {
        if (event == "wait key") run.last_key_screen = screen;
    };
    EXPECT_EQ(run_single_routine(routine), 0);
    EXPECT_EQ(watched.keys.size(), 0u);
    for (const ImageBlock& frame : canoe_frames) EXPECT_FALSE(frame) << "a frame outlived its run";
    return run;
}

void expect_steps(const WatchedRun& run, const std::vector<Step>& expected) {
    ASSERT_EQ(run.delays.size(), expected.size());
    ASSERT_EQ(run.wrong_lanes.size(), expected.size());
    int wrong_steps = 0;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(run.delays[i], expected[i].ms) << "step " << i;
        if (run.wrong_lanes[i] != 0 && ++wrong_steps <= 3) ADD_FAILURE() << "step " << i << ": " << run.wrong_lanes[i];
    }
    EXPECT_EQ(wrong_steps, 0);
}

// The valley outside the lanes, as draw_river_scene makes it on a fresh screen.
platform::Screen river_alone() {
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    draw_river_scene();
    const platform::Screen river = platform::screen();
    closegraph();
    return river;
}

struct Pose {
    int pose;
    int paddle_x, paddle_y;  // a YELLOW point of the front paddler's paddle or blade
};

// Frames k and k + 4 are the same picture in BROWN and LIGHTRED: a hull filled
// at (60,25), two paddlers with WHITE heads, LIGHTBLUE eyes and GREEN bodies
// 40 pixels apart, and the pose's YELLOW paddle.
TEST_F(ActivityTest, EightFramesAreTwoCanoesInFourPoses) {
    const WatchedRun run = watch(show_canoe_trip, "  ", journey_steps());
    ASSERT_EQ(run.frames.size(), 8u);
    for (const Pose& p : {Pose{1, 8, 22}, Pose{2, 23, 24}, Pose{3, 41, 28}, Pose{4, 49, 20}}) {
        const Sprite& brown = run.frames[p.pose - 1];
        const Sprite& red = run.frames[p.pose + 3];
        ASSERT_EQ(brown.width, 99);
        ASSERT_EQ(brown.height, 29);
        ASSERT_EQ(red.width, 99);
        ASSERT_EQ(red.height, 29);
        EXPECT_EQ(brown.at(60, 25), BROWN) << "pose " << p.pose;
        EXPECT_EQ(brown.at(50, 28), BROWN);
        EXPECT_EQ(brown.at(0, 0), BLACK);
        EXPECT_EQ(brown.at(98, 28), BLACK);
        for (const int dx : {0, 40}) {
            EXPECT_EQ(brown.at(30 + dx, 3), WHITE) << "pose " << p.pose;
            EXPECT_EQ(brown.at(29 + dx, 2), LIGHTBLUE);
            EXPECT_EQ(brown.at(26 + dx, 3), WHITE);
            EXPECT_EQ(brown.at(30 + dx, 15), GREEN);
            EXPECT_EQ(brown.at(p.paddle_x + dx, p.paddle_y), YELLOW) << "pose " << p.pose;
        }
        int differences = 0;
        for (std::size_t i = 0; i < brown.pixels.size(); ++i) {
            const int expected = brown.pixels[i] == BROWN ? int{LIGHTRED} : int{brown.pixels[i]};
            differences += red.pixels[i] != expected;
        }
        EXPECT_EQ(differences, 0) << "pose " << p.pose;
    }
}

// The hull of a frame on its own: the two lines and four arcs, filled from
// (60,25), all in `colour`.
Sprite hull_alone(int colour) {
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    setcolor(colour);
    setfillstyle(SOLID_FILL, colour);
    line(10, 28, 90, 28);
    line(17, 21, 85, 21);
    arc(10, 20, 90, 271, 8);
    arc(17, 13, 180, 270, 8);
    arc(90, 20, 270, 90, 8);
    arc(83, 13, 270, 360, 8);
    floodfill(60, 25, colour);
    const Sprite hull = capture(platform::screen(), 0, 0, 98, 28);
    closegraph();
    return hull;
}

// Each frame keeps its parts' colours: the hull is its outline filled solid in
// the canoe's colour, crossed only by the YELLOW paddle; a paddler is WHITE
// (head, nose, neck lines, body outline, arms) with a LIGHTBLUE eye and GREEN
// only inside the body and the neck, and the body's inside is GREEN where no
// arm or paddle lies on it. No other colour is drawn anywhere.
TEST_F(ActivityTest, FramesKeepTheHullsAndPaddlersColours) {
    const WatchedRun run = watch(show_canoe_trip, "  ", journey_steps());
    ASSERT_EQ(run.frames.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        const int colour = i < 4 ? BROWN : LIGHTRED;
        const Sprite hull = hull_alone(colour);
        const Sprite& frame = run.frames[i];
        ASSERT_EQ(frame.width, 99);
        ASSERT_EQ(frame.height, 29);
        int wrong = 0;
        auto expect = [&](bool ok, int x, int y) {
            if (!ok && ++wrong <= 3) {
                ADD_FAILURE() << "frame " << i + 1 << ": colour " << int{frame.at(x, y)} << " at " << x << "," << y;
            }
        };
        for (int y = 0; y < 29; ++y) {
            for (int x = 0; x < 99; ++x) {
                const int c = frame.at(x, y);
                const int p = x >= 67 ? x - 40 : x;  // the front paddler's column
                const bool body_inside = p >= 28 && p <= 32 && y >= 10 && y <= 19;
                const bool body_edge = p >= 27 && p <= 33 && y >= 9 && y <= 20 && !body_inside;
                const bool neck = p == 30 && (y == 7 || y == 8);
                if (hull.at(x, y) != BLACK) {
                    expect(c == colour || c == YELLOW, x, y);
                } else if (body_inside) {
                    expect(c == GREEN || c == WHITE || c == YELLOW, x, y);
                } else if (body_edge) {
                    expect(c == WHITE || c == YELLOW, x, y);
                } else {
                    expect(c == BLACK || c == WHITE || c == YELLOW || (c == GREEN && neck) ||
                               (c == LIGHTBLUE && p == 29 && y == 2),
                           x, y);
                }
            }
        }
        EXPECT_EQ(wrong, 0) << "frame " << i + 1;
    }
}

// The frames are captured in the order 1, 5, 2, 6, 3, 7, 4, 8: when memory runs
// out after n blocks, those n frames exist and the program ends with status 12.
TEST_F(ActivityTest, FramesAreCapturedBrownAndRedPoseByPose) {
    struct Case {
        int successes;
        std::set<int> made;
    };
    for (const Case& c :
         {Case{0, {}}, Case{1, {0}}, Case{2, {0, 4}}, Case{3, {0, 4, 1}}, Case{7, {0, 4, 1, 5, 2, 6, 3}}}) {
        Session watched(" ");
        fail_allocations_after(c.successes);
        EXPECT_EQ(run_single_routine(run_journey), 12);
        std::set<int> made;
        for (int i = 0; i < 8; ++i) {
            if (canoe_frames[i]) made.insert(i);
        }
        EXPECT_EQ(made, c.made) << "after " << c.successes << " blocks";
        EXPECT_TRUE(watched.find_events("delay").empty());
        free_canoe_frames();
        fail_allocations_after(-1);
    }
}

TEST_F(ActivityTest, JourneyPaddlesThirteenStrokesAndStopsAtTheLeftEdge) {
    const std::vector<Step> steps = journey_steps();
    const WatchedRun run = watch(show_canoe_trip, "  ", steps);
    expect_steps(run, steps);
    ASSERT_TRUE(run.last_key_screen);
    const platform::Screen& end = *run.last_key_screen;
    EXPECT_EQ(wrong_in_lanes(end, placed(run, {{7, 0, 230}})), 0);
    // Nothing but the lanes' canoe and the caption was drawn over the valley.
    const platform::Screen river = river_alone();
    const Sprite valley = capture(river, {0, 25, 639, 450});
    const Sprite canoe = capture(end, {0, 230, 98, 258});
    int changed = 0;
    for (int y = 25; y <= 450; ++y) {
        for (int x = 0; x < 640; ++x) {
            const bool in_canoe = x <= 98 && y >= 230 && y <= 258;
            changed += !in_canoe && end.at(x, y) != valley.at(x, y - 25);
        }
    }
    EXPECT_EQ(changed, 0);
    EXPECT_NE(canoe.pixels, capture(river, {0, 230, 98, 258}).pixels);
}

TEST_F(ActivityTest, JourneyCaptionStandsAboveTheHills) {
    Session watched("  ");
    ASSERT_EQ(run_single_routine(show_canoe_trip), 0);
    const auto captions = watched.find_events("text 5 5 ");
    ASSERT_EQ(captions.size(), 1u);
    EXPECT_EQ(captions[0], "text 5 5 15 2 6 \"He began a long canoe journey to the mouth of the MISSISSIPPI R.\"");
}

TEST_F(ActivityTest, RaceEndsWithTheBrownCanoeAheadAndYouWon) {
    const std::vector<Step> steps = race_steps();
    const WatchedRun run = watch(show_canoe_race, "  ", steps);
    expect_steps(run, steps);
    ASSERT_TRUE(run.last_key_screen);
    // Both lanes hold the two last frames on black; between them only the finish line.
    for (const platform::Rect lane : {platform::Rect{0, 180, 199, 208}, platform::Rect{0, 230, 199, 258}})
        EXPECT_EQ(mismatches_on_black(*run.last_key_screen, lane, placed(run, {{3, 0, 180}, {7, 10, 230}})), 0);
    for (int y = 209; y <= 229; ++y)
        for (int x = 0; x <= 199; ++x)
            if (x != 7 && x != 8) {
                EXPECT_EQ(run.last_key_screen->at(x, y), BLACK) << x << "," << y;
            }
}

// A finish line crosses the river outside the lanes; the BROWN canoe ends past it, the LIGHTRED short of it.
TEST_F(ActivityTest, RaceHasAFinishLineTheWinnerHasCrossed) {
    const WatchedRun run = watch(show_canoe_race, "  ", race_steps());
    ASSERT_TRUE(run.last_key_screen);
    const platform::Screen& screen = *run.last_key_screen;
    for (const int y : {172, 214, 220, 262, 290}) {
        EXPECT_EQ(screen.at(7, y), WHITE) << "row " << y;
        EXPECT_EQ(screen.at(8, y), WHITE) << "row " << y;
    }
    const auto bow = [&](int top, int colour) {
        for (int x = 0; x < 640; ++x)
            for (int y = top; y <= top + 28; ++y)
                if (screen.at(x, y) == colour) return x;
        return 640;
    };
    EXPECT_LT(bow(180, BROWN), 7);
    EXPECT_GT(bow(230, LIGHTRED), 8);
}

TEST_F(ActivityTest, RaceWinnerLineIsLargeWhiteInTheMiddleOfTheRiver) {
    Session watched("  ");
    ASSERT_EQ(run_single_routine(show_canoe_race), 0);
    const auto won = watched.find_events("text 200 220 ");
    ASSERT_EQ(won.size(), 1u);
    EXPECT_EQ(won[0], "text 200 220 15 0 4 \"YOU WON!\"");
}

// Where the canoes stand at the first pose of a stroke, read off the screen:
// level down to x 360, the LIGHTRED one 10 pixels behind from x 320 on.
TEST_F(ActivityTest, CanoesAreLevelUntil360AndTheRedOneTenBehindFrom320) {
    std::vector<int> brown_left, red_left;
    Session watched("  ");
    watched.on_delay = [&](int, const platform::Screen& screen) {
        brown_left.push_back(box_not_of(screen, BLACK, {0, 180, 639, 208}).left);
        red_left.push_back(box_not_of(screen, BLACK, {0, 230, 639, 258}).left);
    };
    ASSERT_EQ(run_single_routine(show_canoe_race), 0);
    ASSERT_EQ(brown_left.size(), 13u * 24u);
    struct Stroke {
        int x, red_behind;
    };
    for (const Stroke& s :
         {Stroke{520, 0}, Stroke{400, 0}, Stroke{360, 0}, Stroke{320, 10}, Stroke{200, 10}, Stroke{40, 10}}) {
        const std::size_t first_pose = static_cast<std::size_t>((520 - s.x) / 40 * 24);
        EXPECT_EQ(brown_left[first_pose] - s.x, brown_left[0] - 520) << "stroke at " << s.x;
        EXPECT_EQ(red_left[first_pose] - brown_left[first_pose], s.red_behind) << "stroke at " << s.x;
        // The sliding pose keeps the gap.
        EXPECT_EQ(red_left[first_pose + 23] - brown_left[first_pose + 23], s.red_behind) << "stroke at " << s.x;
    }
}

// Any key starts the race, ESC too; a two-code key's second code answers the prompt after it.
TEST_F(ActivityTest, AnyKeyStartsTheRace) {
    for (const char* keys : {"  ", "\\e ", "q\\n", "{F1}"}) {
        Session watched(keys);
        EXPECT_EQ(run_single_routine(show_canoe_race), 0) << keys;
        EXPECT_EQ(watched.find_events("delay ").size(), 13u * 24u) << keys;
        EXPECT_EQ(watched.keys.size(), 0u) << keys;
    }
}

TEST_F(ActivityTest, EscAfterTheTripNarrationEndsBeforeAnyFrameIsBuilt) {
    Session watched("\\e");
    EXPECT_EQ(run_single_routine(show_canoe_trip), 1);
    EXPECT_TRUE(watched.find_events("delay ").empty());
    EXPECT_FALSE(canoe_frames[0]);
}

TEST_F(ActivityTest, EscAfterTheRaceEndsTheProgram) {
    Session watched(" \\e");
    EXPECT_EQ(run_single_routine(show_canoe_race), 1);
    EXPECT_EQ(watched.find_events("text 200 220 ").size(), 1u);
}

// A stroke is three poses of 200 ms and 21 slides of 20 ms: a run lasts 13.26 s of delays.
TEST_F(ActivityTest, EachRunLastsThirteenStrokesOfDelays) {
    for (const Routine routine : {show_canoe_trip, show_canoe_race}) {
        Session watched("  ");
        ASSERT_EQ(run_single_routine(routine), 0);
        EXPECT_EQ(watched.now_ms(), 13 * (3 * 200 + 21 * 20));
    }
}

// Sky, hills and far bank with small trees, the black river running off both
// sides, the near bank with large trees; nothing but water in the lanes.
TEST_F(ActivityTest, RiverValleyLeavesTheLanesBlack) {
    const platform::Screen river = river_alone();
    EXPECT_TRUE(box_not_of(river, BLACK, {0, 173, 639, 295}).empty());
    EXPECT_TRUE(box_not_of(river, BLACK, {0, 170, 0, 304}).empty());
    EXPECT_TRUE(box_not_of(river, BLACK, {639, 170, 639, 316}).empty());
    EXPECT_EQ(river.at(5, 5), LIGHTBLUE);
    EXPECT_EQ(river.at(634, 5), LIGHTBLUE);
    EXPECT_TRUE(box_not_of(river, LIGHTBLUE, {0, 0, 639, 27}).empty());
    const std::set<int> valley_colours = {BLACK, BLUE, GREEN, BROWN, LIGHTBLUE, LIGHTGREEN};
    std::set<int> far_bank, near_bank;
    int other_colours = 0;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            const int colour = river.at(x, y);
            other_colours += !valley_colours.count(colour);
            if (y >= 90 && y <= 172) far_bank.insert(colour);
            if (y >= 321) near_bank.insert(colour);
        }
    }
    EXPECT_EQ(other_colours, 0);
    EXPECT_EQ(far_bank, (std::set<int>{BLACK, BLUE, GREEN, BROWN, LIGHTGREEN}));
    EXPECT_EQ(near_bank, (std::set<int>{BLACK, GREEN, BROWN, LIGHTGREEN}));
}

}  // namespace
}  // namespace activities_test
