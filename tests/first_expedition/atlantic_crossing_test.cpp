// The Atlantic crossings: the ship sprite, the map's colouring, and both voyages frame by frame.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>

#include "graphics/graphics.h"
#include "scenes/first_expedition/first_expedition.h"
#include "tests/support/scene_harness.h"

namespace first_expedition_test {
namespace {

struct Position {
    int x, y;
    bool operator==(const Position&) const = default;
};

// The rows of the voyages, as runs of x with one y.
struct Run {
    int first_x, last_x, y;
};

std::vector<Position> frames_of(std::initializer_list<Run> runs) {
    std::vector<Position> frames;
    for (const Run& run : runs) {
        const int step = run.last_x >= run.first_x ? 1 : -1;
        for (int x = run.first_x; x != run.last_x + step; x += step) frames.push_back({x, run.y});
    }
    return frames;
}

// Where the ship sails: wide of both voyages, clear of the narration and the labels.
constexpr platform::Rect path_area{155, 110, 320, 160};

// Pixels in the path that are not the background with the ship XORed in at `at`.
int xor_mismatches(const platform::Screen& screen, const platform::Screen& background, const Sprite& ship,
                   Position at) {
    int mismatches = 0;
    for (int y = path_area.top; y <= path_area.bottom; ++y) {
        for (int x = path_area.left; x <= path_area.right; ++x) {
            const int sx = x - at.x;
            const int sy = y - at.y;
            const bool on_ship = sx >= 0 && sx < ship.width && sy >= 0 && sy < ship.height;
            const int expected = background.at(x, y) ^ (on_ship ? ship.at(sx, sy) : 0);
            if (screen.at(x, y) != expected) ++mismatches;
        }
    }
    return mismatches;
}

class CrossingTest : public SceneTest {
protected:
    // Runs a voyage, taking the map as it stands when the last label is about
    // to be drawn (the fills and the labels near the path are done, the ship
    // not yet out); then at each 50-ms frame and at the key wait, finds the
    // ship and checks that the map around it is untouched.
    struct Voyage {
        std::vector<Position> frames;
        int frame_mismatches = 0;
        std::optional<Position> left_at;
        int left_mismatches = 0;
    };
    Voyage sail(Routine routine) {
        Voyage voyage;
        platform::Screen background;
        Sprite ship;
        backend_.on_event = [&](std::string_view event, const platform::Screen& screen) {
            if (event.ends_with("\"FRANCE\"")) {
                background = screen;
                ship = sprite_of(ship_sprite);
            }
        };
        auto locate = [&](const platform::Screen& screen) {
            const platform::Rect box = differing_box(screen, background, path_area);
            const Position at{box.left, box.top};
            return std::pair{at, xor_mismatches(screen, background, ship, at)};
        };
        backend_.on_delay = [&](int ms, const platform::Screen& screen) {
            EXPECT_EQ(ms, 50);
            const auto [at, mismatches] = locate(screen);
            voyage.frames.push_back(at);
            voyage.frame_mismatches += mismatches;
        };
        backend_.on_key_wait = [&](const platform::Screen& screen) {
            const auto [at, mismatches] = locate(screen);
            voyage.left_at = at;
            voyage.left_mismatches = mismatches;
        };
        EXPECT_EQ(run(routine, {' '}), 0);
        return voyage;
    }
};

TEST_F(CrossingTest, ShipIsDrawnAndCapturedOnceAndOutlivesTheRestart) {
    ASSERT_EQ(run(show_atlantic_crossing, {' '}), 0);
    // The scene restarted graphics and the run closed them: the sprite is still held.
    const Sprite ship = sprite_of(ship_sprite);
    ASSERT_EQ(ship.width, 14);
    ASSERT_EQ(ship.height, 14);
    struct Pixel {
        int x, y, colour;
    };
    // Screen points of the drawing, (292,137) being the sprite's corner.
    const Pixel pixels[] = {
        {299, 137, BROWN}, {299, 147, BROWN},  // the mast, over the sail
        {292, 148, BROWN}, {305, 148, BROWN},  // hull, widest row
        {292, 149, BLACK}, {293, 149, BROWN}, {304, 149, BROWN}, {305, 149, BLACK},
        {293, 150, BLACK}, {294, 150, BROWN}, {303, 150, BROWN}, {304, 150, BLACK},
        {298, 143, WHITE}, {292, 146, WHITE}, {303, 146, WHITE}, {300, 140, WHITE},  // the filled sail
        {292, 137, BLACK}, {305, 137, BLACK}, {304, 143, BLACK},
    };
    for (const Pixel& pixel : pixels) {
        EXPECT_EQ(ship.at(pixel.x - 292, pixel.y - 137), pixel.colour) << pixel.x << "," << pixel.y;
    }
}

TEST_F(CrossingTest, WestwardVoyageClimbsAndLeavesOneShipAt162And125) {
    const Voyage voyage = sail(show_atlantic_crossing);
    const std::vector<Position> expected = frames_of({{292, 273, 137},
                                                      {272, 253, 135},
                                                      {252, 233, 133},
                                                      {232, 213, 131},
                                                      {212, 193, 129},
                                                      {192, 173, 127},
                                                      {172, 163, 125}});
    ASSERT_EQ(expected.size(), 130u);
    EXPECT_EQ(voyage.frames, expected);
    EXPECT_EQ(voyage.frame_mismatches, 0);
    ASSERT_TRUE(voyage.left_at);
    EXPECT_EQ(*voyage.left_at, (Position{162, 125}));
    EXPECT_EQ(voyage.left_mismatches, 0);
}

TEST_F(CrossingTest, EastwardVoyageDescendsAndLeavesOneShipAt293And138) {
    ASSERT_EQ(run(show_atlantic_crossing, {' '}), 0);
    backend_.clear_events();
    const Voyage voyage = sail(show_return_voyage);
    const std::vector<Position> expected =
        frames_of({{160, 172, 130}, {173, 192, 132}, {193, 212, 134}, {213, 252, 136}, {253, 292, 138}});
    ASSERT_EQ(expected.size(), 133u);
    EXPECT_EQ(voyage.frames, expected);
    EXPECT_EQ(voyage.frame_mismatches, 0);
    ASSERT_TRUE(voyage.left_at);
    EXPECT_EQ(*voyage.left_at, (Position{293, 138}));
    EXPECT_EQ(voyage.left_mismatches, 0);
    // The return voyage reuses the sprite and captures nothing: it is still held.
    EXPECT_TRUE(ship_sprite);
}

TEST_F(CrossingTest, ReturnVoyageOnItsOwnCapturesTheShipFirst) {
    ship_sprite.reset();
    const Voyage voyage = sail(show_return_voyage);
    ASSERT_TRUE(ship_sprite);
    EXPECT_EQ(sprite_of(ship_sprite).width, 14);
    ASSERT_EQ(voyage.frames.size(), 133u);
    EXPECT_EQ(voyage.frames.front(), (Position{160, 130}));
    EXPECT_EQ(voyage.frame_mismatches, 0);
    ASSERT_TRUE(voyage.left_at);
    EXPECT_EQ(*voyage.left_at, (Position{293, 138}));
    EXPECT_EQ(voyage.left_mismatches, 0);
}

// Each seed's ring in the fixture map is one closed region; a fill colours
// its inside and stops at the black ring. The fixture rings the crossing's seeds;
// the return map greens those rings its own seeds fall in.
struct Painting {
    const char* name;
    bool return_map;
};

void PrintTo(const Painting& painting, std::ostream* out) { *out << painting.name; }

bool in_ring(const Point& seed, const Point& ring) {
    return std::abs(seed.x - ring.x) < seed_ring_radius && std::abs(seed.y - ring.y) < seed_ring_radius;
}

class MapPaintingTest : public CrossingTest, public ::testing::WithParamInterface<Painting> {};

TEST_P(MapPaintingTest, FillsTheSeededRegionsUpToTheCoast) {
    const Painting& painting = GetParam();
    if (painting.return_map) {
        ASSERT_EQ(run(show_atlantic_crossing, {' '}), 0);
    }
    std::optional<platform::Screen> painted;
    backend_.on_event = [&](std::string_view event, const platform::Screen& screen) {
        if (event.starts_with("text ") && !painted) painted = screen;  // the first label
    };
    ASSERT_EQ(run(painting.return_map ? show_return_voyage : show_atlantic_crossing, {' '}), 0);
    ASSERT_TRUE(painted);
    auto ring_inside = [&](int sx, int sy, int colour) {
        for (int y = sy - seed_ring_radius; y <= sy + seed_ring_radius; ++y) {
            for (int x = sx - seed_ring_radius; x <= sx + seed_ring_radius; ++x) {
                const bool ring = std::abs(x - sx) == seed_ring_radius || std::abs(y - sy) == seed_ring_radius;
                const int expected = ring ? BLACK : colour < 0 ? fixture_colour(x, y) : colour;
                if (painted->at(x, y) != expected) return false;
            }
        }
        return true;
    };
    EXPECT_TRUE(ring_inside(france_seed().x, france_seed().y, LIGHTCYAN));
    const auto seeds = painting.return_map ? return_green_seeds() : crossing_green_seeds();
    // Every seed lies in a ring of the fixture, so that none fills the whole field.
    for (const Point& seed : seeds) {
        EXPECT_TRUE(std::any_of(crossing_green_seeds().begin(), crossing_green_seeds().end(),
                                [&](const Point& ring) { return in_ring(seed, ring); }))
            << seed.x << "," << seed.y;
    }
    std::size_t greened = 0;
    for (const Point& ring : crossing_green_seeds()) {
        const bool seeded =
            std::any_of(seeds.begin(), seeds.end(), [&](const Point& seed) { return in_ring(seed, ring); });
        greened += seeded;
        EXPECT_TRUE(ring_inside(ring.x, ring.y, seeded ? GREEN : -1)) << ring.x << "," << ring.y;
    }
    // The crossing greens every ring; the return leaves the south of the New World unpainted.
    if (painting.return_map)
        EXPECT_LT(greened, crossing_green_seeds().size());
    else
        EXPECT_EQ(greened, crossing_green_seeds().size());
    for (const Point& pixel : crossing_coast_pixels()) {
        EXPECT_EQ(painted->at(pixel.x, pixel.y), painting.return_map ? fixture_colour(pixel.x, pixel.y) : int{GREEN});
    }
    // Outside the rings the map keeps its colours.
    EXPECT_EQ(painted->at(200, 100), fixture_colour(200, 100));
    EXPECT_EQ(painted->at(60, 60), fixture_colour(60, 60));
}

INSTANTIATE_TEST_SUITE_P(BothMaps, MapPaintingTest,
                         ::testing::Values(Painting{"crossing", false}, Painting{"return", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CrossingTest, LabelsAndNarrationStandWhereTheMapNeedsThem) {
    ASSERT_EQ(run(show_atlantic_crossing, {' '}), 0);
    std::vector<TextEvent> lines = texts();
    ASSERT_EQ(lines.size(), 8u);  // four labels, two lines, the prompt and its erasure
    const std::array<std::array<int, 2>, 4> label_places = {{{20, 150}, {176, 168}, {203, 182}, {325, 130}}};
    const char* label_texts[] = {"NEW WORLD", "ATLANTIC", "OCEAN", "FRANCE"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(lines[i].text, label_texts[i]);
        EXPECT_EQ(lines[i].x, label_places[i][0]);
        EXPECT_EQ(lines[i].y, label_places[i][1]);
        EXPECT_EQ(lines[i].colour, WHITE);
        EXPECT_EQ(lines[i].size, 6);
    }
    settextstyle(SMALL_FONT, HORIZ_DIR, 6);
    EXPECT_EQ(lines[4].x, 5);
    EXPECT_EQ(lines[4].y, 10);
    EXPECT_EQ(lines[5].x, 5);
    EXPECT_EQ(lines[5].y, 10 + textheight("H") + 2);

    EXPECT_EQ(events("delay ").size(), 130u);
    EXPECT_EQ(events("picture "), std::vector<std::string>{"picture world2.bgi 0"});
    // The scene ends with a graphics restart after its prompt.
    const std::vector<std::string> graphics = events("graphics ");
    EXPECT_EQ(graphics,
              (std::vector<std::string>{"graphics open", "graphics close", "graphics open", "graphics close"}));
}

}  // namespace
}  // namespace first_expedition_test
