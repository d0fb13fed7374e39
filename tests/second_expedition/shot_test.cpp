// The shot sequence in the hunt and in the death: pictures, pause, bang, bullet trail, target gone.
#include <algorithm>
#include <optional>

#include "graphics/graphics.h"
#include "scenes/second_expedition/second_expedition.h"
#include "tests/second_expedition/expedition_harness.h"

namespace second_expedition_test {
namespace {

using first_expedition_test::fixture_colour;

struct Shot {
    const char* name;
    Routine routine;
    std::vector<int> keys;  // one for each prompt of the scene
    std::vector<std::string> pictures;
    int fallen_row;
};

void PrintTo(const Shot& shot, std::ostream* out) { *out << shot.name; }

class ShotTest : public ExpeditionTest, public ::testing::WithParamInterface<Shot> {
protected:
    // The screen at the bang, at the first bullet frame, and when the shot is
    // over (as the first text after it, or the calm ground under that text,
    // is about to be drawn).
    struct Watch {
        std::optional<platform::Screen> bang, first_frame, after;
        int bullet_frames = 0;
        bool frame_before_bang = false;
    };
    Watch watch_shot() {
        Watch seen;
        backend_.on_event = [&](std::string_view event, const platform::Screen& screen) {
            if (event == "cue bang.wav") seen.bang = screen;
            if (seen.bang && !seen.after && (event.starts_with("text ") || event.starts_with("calm ground ")))
                seen.after = screen;
        };
        backend_.on_delay = [&](int ms, const platform::Screen& screen) {
            if (ms != 5) return;
            if (!seen.bang) seen.frame_before_bang = true;
            if (!seen.first_frame) seen.first_frame = screen;
            ++seen.bullet_frames;
        };
        EXPECT_EQ(run(GetParam().routine, GetParam().keys), 0);
        return seen;
    }
};

TEST_P(ShotTest, PicturesComeInOrderAtTheirRows) {
    ASSERT_EQ(run(GetParam().routine, GetParam().keys), 0);
    EXPECT_EQ(events("picture "), GetParam().pictures);
}

TEST_P(ShotTest, BangIsHeardAfterThePauseAndBeforeTheBulletMoves) {
    const Watch seen = watch_shot();
    EXPECT_FALSE(seen.frame_before_bang);
    EXPECT_EQ(seen.bullet_frames, 195);
    ASSERT_TRUE(seen.bang && seen.first_frame);
    // Nothing of the bullet at the bang; its first frame shows it white at the gun.
    EXPECT_EQ(seen.bang->at(500, 71), fixture_colour(500, 71));
    EXPECT_EQ(seen.first_frame->at(500, 71), WHITE);
    // The 250-ms pause comes right before the bang.
    const std::vector<Pacing> shot = pacing(events());
    const std::vector<Pacing> expected = {{"delay 250", 1}, {"cue bang.wav", 1}, {"delay 5", 195}};
    EXPECT_EQ(shot, expected);
}

TEST_P(ShotTest, BulletLeavesADottedBlackTrail) {
    const Watch seen = watch_shot();
    ASSERT_TRUE(seen.after);
    // One black pixel every second column, the columns between untouched.
    for (int frame = 0; frame < 195; ++frame) {
        const int x = 500 - 2 * frame;
        const int y = 71 + frame;
        EXPECT_EQ(seen.after->at(x, y), BLACK) << x << "," << y;
        EXPECT_EQ(seen.after->at(x + 1, y), fixture_colour(x + 1, y)) << x + 1 << "," << y;
    }
    EXPECT_EQ(seen.after->at(110, 266), fixture_colour(110, 266));  // one step beyond the last frame
}

TEST_P(ShotTest, StandingTargetIsBlackedOutAndTheFallenOneShown) {
    const Watch seen = watch_shot();
    ASSERT_TRUE(seen.after);
    const platform::Screen& screen = *seen.after;
    const int fallen_row = GetParam().fallen_row;
    // Inside the ring, down to the fallen picture, all is black; outside, the picture is left.
    const platform::Rect inside{target_ring.left + 1, target_ring.top + 1, target_ring.right - 1,
                                std::min(target_ring.bottom - 1, fallen_row - 1)};
    EXPECT_TRUE(first_expedition_test::box_not_of(screen, BLACK, inside).empty());
    EXPECT_EQ(screen.at(target_ring.right + 1, 275), fixture_colour(target_ring.right + 1, 275));
    EXPECT_EQ(screen.at(20, 251), fixture_colour(20, 251));
    // The island the fill cannot reach is cleared by its own line.
    for (int x = 27; x <= 32; ++x) EXPECT_EQ(screen.at(x, 251), BLACK) << x;
    const platform::Rect fallen{0, fallen_row, platform::screen_width - 1, fallen_row + fallen_rows - 1};
    EXPECT_TRUE(first_expedition_test::box_not_of(screen, fallen_colour, fallen).empty());
}

INSTANTIATE_TEST_SUITE_P(
    HuntAndDeath, ShotTest,
    ::testing::Values(Shot{"hunting",
                           show_hunting,
                           {' ', ' '},
                           {"picture hunter.bgi 0", "picture deer.bgi 188", "picture deaddeer.bgi 300"},
                           300},
                      Shot{"death",
                           show_death,
                           {' '},
                           {"picture hunter.bgi 0", "picture vorel.bgi 160", "picture deadvor.bgi 280"},
                           280}),
    [](const auto& info) { return std::string(info.param.name); });

// play_shot draws on what is there and leaves BLACK as the drawing colour.
TEST_F(ExpeditionTest, ShotLeavesBlackAsTheDrawingColour) {
    static int colour_after = -1;
    ASSERT_EQ(run(
                  [] {
                      setcolor(YELLOW);
                      play_shot("deer.bgi", 188, "deaddeer.bgi", 300);
                      colour_after = getcolor();
                  },
                  {}),
              0);
    EXPECT_EQ(colour_after, BLACK);
    EXPECT_TRUE(events("wait key").empty());
}

}  // namespace
}  // namespace second_expedition_test
