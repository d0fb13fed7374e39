// The four ships' crossing: pacing and cues, the map at the thunder, at the crash and at the prompt.
#include <optional>

#include "graphics/graphics.h"
#include "scenes/first_expedition/first_expedition.h"
#include "scenes/second_expedition/second_expedition.h"
#include "tests/second_expedition/expedition_harness.h"

namespace second_expedition_test {
namespace {

using first_expedition_test::sprite_of;

// The ships' waters, below the captions at the top.
constexpr platform::Rect waters{95, 50, 360, 200};

struct Pixel {
    int x, y, colour;
};
// The wreck mark, at the grounded ship's upper-left corner.
constexpr Pixel wreck_mark[] = {{108, 173, BROWN}, {109, 174, BROWN}, {110, 175, BROWN}, {111, 176, BROWN},
                                {108, 172, BROWN}, {109, 173, BROWN}, {110, 174, BROWN}, {111, 175, BROWN},
                                {112, 176, BROWN}, {110, 177, BROWN}, {111, 173, BROWN}, {112, 173, BROWN},
                                {113, 173, BROWN}, {114, 172, BROWN}, {110, 172, WHITE}, {111, 172, WHITE},
                                {112, 172, WHITE}, {113, 172, WHITE}, {111, 174, WHITE}, {112, 174, WHITE}};

struct Position {
    int x, y;
};
using Frame = std::vector<Position>;

// Runs of x with one y, as the ship's rows change along a path.
struct Run {
    int first_x, last_x, y;
};
std::vector<Position> path(std::initializer_list<Run> runs) {
    std::vector<Position> positions;
    for (const Run& run : runs) {
        const int step = run.last_x >= run.first_x ? 1 : -1;
        for (int x = run.first_x; x != run.last_x + step; x += step) positions.push_back({x, run.y});
    }
    return positions;
}

// The ships on the map at every sailing frame (the lightning's aside), in order:
// the moving ships and the ships waiting meanwhile.
std::vector<Frame> sailing_frames() {
    std::vector<Frame> frames;
    for (int x = 292; x >= 260; --x) frames.push_back({{x, 137}, {x, 122}, {x, 107}, {x, 92}});
    for (int x = 259; x <= 292; ++x) frames.push_back({{x, 137}, {259, 122}, {259, 107}, {259, 92}});
    for (int x = 259; x >= 230; --x) frames.push_back({{x, 137}, {x, 122}, {x, 107}});
    for (int k = 0; k < 40; ++k) frames.push_back({{229 - k, 137 + k}, {229 - k, 122 + k}});
    for (const Position& pirate : path({{298, 288, 139},
                                        {287, 278, 143},
                                        {277, 268, 147},
                                        {267, 258, 151},
                                        {257, 248, 155},
                                        {247, 238, 159},
                                        {237, 228, 163},
                                        {227, 218, 167},
                                        {217, 208, 171}})) {
        frames.push_back({pirate, {189, 177}, {189, 162}});
    }
    for (const Position& prize : path({{189, 199, 177},
                                       {200, 209, 173},
                                       {210, 219, 169},
                                       {220, 229, 165},
                                       {230, 239, 161},
                                       {240, 249, 157},
                                       {250, 259, 153},
                                       {260, 269, 149},
                                       {270, 279, 145},
                                       {280, 280, 141}})) {
        frames.push_back({prize, {prize.x + 18, prize.y - 2}, {189, 162}});
    }
    for (const Position& last :
         path({{189, 187, 162}, {186, 183, 163}, {182, 179, 164}, {178, 175, 165}, {174, 172, 166},
               {171, 168, 167}, {167, 164, 168}, {163, 160, 169}, {159, 157, 170}, {156, 153, 171},
               {152, 149, 172}, {148, 145, 173}, {144, 142, 174}, {141, 138, 175}, {137, 134, 176},
               {133, 130, 177}, {129, 129, 178}, {128, 127, 178}, {126, 124, 177}, {123, 114, 176}})) {
        frames.push_back({last});
    }
    return frames;
}

class FourShipsTest : public ExpeditionTest {
protected:
    // The outward crossing makes the ship sprite the scene sails.
    void SetUp() override {
        ExpeditionTest::SetUp();
        ASSERT_EQ(run(show_atlantic_crossing, {' '}), 0);
        ship = sprite_of(ship_sprite);
        backend_.clear_events();
    }

    // The map as the scene coloured and labelled it, the screens at both
    // cues and at the closing prompt.
    struct Watch {
        std::optional<platform::Screen> map, thunder, crash, prompt;
    };
    Watch watch(std::vector<int> keys, int expected_status) {
        Watch seen;
        backend_.on_delay = [&](int, const platform::Screen& screen) {
            if (seen.map) return;
            // The first frame: the four ships are out; take them off again.
            seen.map = screen;
            for (int y : {137, 122, 107, 92}) xor_put(*seen.map, ship, 292, y);
        };
        backend_.on_event = [&](std::string_view event, const platform::Screen& screen) {
            if (event == "cue thunder.wav") seen.thunder = screen;
            if (event == "cue crash.wav") seen.crash = screen;
        };
        backend_.on_key_wait = [&](const platform::Screen& screen) { seen.prompt = screen; };
        EXPECT_EQ(run(show_four_ships, std::move(keys)), expected_status);
        return seen;
    }

    // The map after the lightning: its streak was drawn over the three ships
    // waiting at x 229, so where it crossed them their erasing puts leave the
    // ships' colours on black.
    platform::Screen struck(const platform::Screen& map) const {
        platform::Screen screen = map;
        for (int y : {137, 122, 107}) xor_put(screen, ship, 229, y);
        for (int x = 239; x <= 342; ++x) screen.pixels[(382 - x) * platform::screen_width + x] = BLACK;
        for (int x = 242; x <= 345; ++x) screen.pixels[(383 - x) * platform::screen_width + x] = BLACK;
        for (int y : {137, 122, 107}) xor_put(screen, ship, 229, y);
        return screen;
    }

    Sprite ship;
};

TEST_F(FourShipsTest, FramesAndCuesComeInTheirOrder) {
    ASSERT_EQ(run(show_four_ships, {' '}), 0);
    const std::vector<Pacing> expected = {
        {"delay 50", 33},        // four ships leave France
        {"delay 100", 34 + 30},  // the leaking ship turns back, the three sail on
        {"delay 20", 102},       // the lightning
        {"cue thunder.wav", 1},
        {"delay 100", 40},                // two ships drift south
        {"delay 50", 91 + 92 + 61 + 15},  // the pirate comes and goes, the last ship runs aground
        {"cue crash.wav", 1},
    };
    EXPECT_EQ(pacing(events()), expected);
    // The thunder comes right after the bolt, the crash as the last ship grounds.
    EXPECT_EQ(ms_into_run("cue thunder.wav"), 1650 + 3400 + 3000 + 2040);
    EXPECT_EQ(ms_into_run("cue crash.wav"), 10090 + 4000 + 4550 + 4600 + 3050 + 750);
}

TEST_F(FourShipsTest, EveryFrameShowsItsShipsOverTheMap) {
    const std::vector<Frame> expected = sailing_frames();
    ASSERT_EQ(expected.size(), 33u + 34 + 30 + 40 + 91 + 92 + 61 + 15);
    std::optional<platform::Screen> map;
    std::size_t frame = 0;
    std::vector<std::size_t> wrong;
    backend_.on_delay = [&](int ms, const platform::Screen& screen) {
        if (ms == 20) return;  // the lightning
        if (!map) {
            map = screen;
            for (const Position& ship_at : expected[0]) xor_put(*map, ship, ship_at.x, ship_at.y);
        }
        if (frame >= expected.size()) {
            wrong.push_back(frame++);
            return;
        }
        platform::Screen drawn = frame < 97 ? *map : struck(*map);
        for (const Position& ship_at : expected[frame]) xor_put(drawn, ship, ship_at.x, ship_at.y);
        if (differences(screen, drawn, waters) != 0) wrong.push_back(frame);
        ++frame;
    };
    ASSERT_EQ(run(show_four_ships, {' '}), 0);
    EXPECT_EQ(frame, expected.size());
    EXPECT_EQ(wrong, std::vector<std::size_t>{});
}

TEST_F(FourShipsTest, CaptionsStandAndAreDrawnOverInBlack) {
    ASSERT_EQ(run(show_four_ships, {' '}), 0);
    const char* leak = "ONE OF THE SHIPS DEVELOPED A LEAK AND HAD TO RETURN TO FRANCE.";
    const char* lightning = "ANOTHER OF HIS SHIPS WAS STRUCK BY LIGHTNING AND SANK.";
    const char* pirates = "A THIRD SHIP WAS ATTACKED AND CAPTURED BY PIRATES.";
    settextstyle(SMALL_FONT, HORIZ_DIR, 6);
    const int step = textheight("H") + 2;
    struct Expected {
        int x, y, colour;
        std::string text;
    };
    const std::vector<Expected> expected = {
        {60, 100, WHITE, "CANADA"}, {325, 130, WHITE, "FRANCE"}, {5, 20, WHITE, leak},    {5, 20, BLACK, leak},
        {5, 20, WHITE, lightning},  {5, 20, BLACK, lightning},   {5, 20, WHITE, pirates}, {5, 20, BLACK, pirates},
        {5, 0, WHITE, ""},          {5, step, WHITE, ""},  // the closing lines
    };
    const std::vector<TextEvent> lines = texts();
    ASSERT_EQ(lines.size(), expected.size() + 2);  // and the prompt, drawn and erased
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(lines[i].x, expected[i].x) << i;
        EXPECT_EQ(lines[i].y, expected[i].y) << i;
        EXPECT_EQ(lines[i].colour, expected[i].colour) << i;
        EXPECT_EQ(lines[i].font, SMALL_FONT) << i;
        EXPECT_EQ(lines[i].size, 6) << i;
        if (!expected[i].text.empty()) {
            EXPECT_EQ(lines[i].text, expected[i].text);
        }
        EXPECT_TRUE(fits_the_screen(lines[i])) << lines[i].text;
    }
}

TEST_F(FourShipsTest, NoShipIsLeftAtThePromptButTheStreakAndTheWreckMarkAre) {
    const Watch seen = watch({' '}, 0);
    ASSERT_TRUE(seen.map && seen.thunder && seen.crash && seen.prompt);
    // At the thunder the three struck ships are gone and the streak is left.
    platform::Screen expected = struck(*seen.map);
    EXPECT_EQ(differences(*seen.thunder, expected, waters), 0);
    // At the crash only the last ship stands, at (113,176), without its mark yet.
    platform::Screen grounded = expected;
    xor_put(grounded, ship, 113, 176);
    EXPECT_EQ(differences(*seen.crash, grounded, waters), 0);
    // At the prompt every ship has been put an even number of times; the mark stays.
    for (const Pixel& pixel : wreck_mark) {
        EXPECT_EQ(seen.prompt->at(pixel.x, pixel.y), pixel.colour) << pixel.x << "," << pixel.y;
        expected.pixels[pixel.y * platform::screen_width + pixel.x] = static_cast<std::uint8_t>(pixel.colour);
    }
    EXPECT_EQ(differences(*seen.prompt, expected, waters), 0);
}

TEST_F(FourShipsTest, TheLightningIsBlackOnTheMapWhereItPassed) {
    const Watch seen = watch({' '}, 0);
    ASSERT_TRUE(seen.map && seen.prompt);
    // Along its path, right of the ships that waited at x 229, the bolt has left black.
    int streak = 0;
    for (int x = 243; x <= 332; ++x) {
        for (int y : {382 - x, 383 - x}) {
            streak += seen.prompt->at(x, y) == BLACK;
            EXPECT_NE(seen.map->at(x, y), BLACK) << x << "," << y;
        }
    }
    EXPECT_EQ(streak, 2 * (332 - 243 + 1));
}

TEST_F(FourShipsTest, OnItsOwnTheSceneCapturesTheShipFirst) {
    ship_sprite.reset();
    const Watch seen = watch({' '}, 0);
    ASSERT_TRUE(seen.map && seen.prompt);
    // Where the four ships leave France, the map at the prompt is the first
    // frame with the ships taken off, and not the first frame itself.
    constexpr platform::Rect start{292, 92, 305, 150};
    EXPECT_EQ(differences(*seen.map, *seen.prompt, start), 0);
    platform::Screen first_frame = *seen.map;
    for (int y : {137, 122, 107, 92}) xor_put(first_frame, ship, 292, y);
    EXPECT_GT(differences(first_frame, *seen.prompt, start), 4 * 40);
    EXPECT_FALSE(ship_sprite);
}

TEST_F(FourShipsTest, ShipSpriteIsFreedAtTheEndButNotOnEscape) {
    ASSERT_EQ(run(show_four_ships, {' '}), 0);
    EXPECT_FALSE(ship_sprite);
    EXPECT_EQ(events("picture "), std::vector<std::string>{"picture world2.bgi 0"});
    EXPECT_EQ(events("graphics "),
              (std::vector<std::string>{"graphics open", "graphics close", "graphics open", "graphics close"}));

    // ESC at the prompt leaves before the restart; the program's end takes the sprite.
    ASSERT_EQ(run(show_atlantic_crossing, {' '}), 0);
    backend_.clear_events();
    EXPECT_EQ(run(show_four_ships, {27}), 1);
    EXPECT_TRUE(ship_sprite);
    EXPECT_EQ(events("graphics "), (std::vector<std::string>{"graphics open", "graphics close"}));
}

}  // namespace
}  // namespace second_expedition_test
