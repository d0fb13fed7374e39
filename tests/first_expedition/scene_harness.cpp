// The first expedition's test harness: scripted backend, fixture pictures, log readers.
#include "tests/first_expedition/scene_harness.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <random>
#include <utility>

#include "picture/picture_file.h"
#include "platform/exit.h"
#include "platform/graphics.h"

namespace first_expedition_test {

// No real time passes: the clock is only a counter. The hook runs before the counter moves, so it
// sees the screen as it stands when the pause begins.
void SceneBackend::delay(int ms, platform::Screen& screen) {
    if (on_delay) on_delay(ms, screen);
    if (ms > 0) clock_ms_ += ms;
}

// The hook sees the screen even when the script has run out. An empty script ends the program with
// code 3 instead of waiting; leave_program must not return here, since front() on an empty queue
// is undefined.
int SceneBackend::get_key(platform::Screen& screen) {
    if (on_key_wait) on_key_wait(screen);
    if (keys.empty()) platform::leave_program(3);
    const int key = keys.front();
    keys.pop_front();
    return key;
}

// Each log line is the clock, one space, then the event, as in "3000 delay 100". SceneTest::events
// cuts at the first space, so the stamp must stay a single word. The hook gets the event without
// its stamp, after it is logged.
void SceneBackend::record(std::string_view event) {
    log.push_back(std::to_string(clock_ms_) + " " + std::string(event));
    if (on_event) on_event(event, platform::screen());
}

// Takes the event with its leading "text " already cut off. From 100 380 14 2 6 "PRESS" it reads x
// 100, y 380, colour 14, font 2, size 6 and the text PRESS.
TextEvent parse_text_event(std::string_view event) {
    TextEvent text;
    int* fields[] = {&text.x, &text.y, &text.colour, &text.font, &text.size};
    const char* cursor = event.data();
    const char* end = event.data() + event.size();
    for (int* field : fields) {
        const auto [next, error] = std::from_chars(cursor, end, *field);
        EXPECT_EQ(error, std::errc()) << event;
        // Steps over the one space after each number; after the fifth, the cursor rests on the
        // opening quote.
        cursor = next + 1;
    }
    // The text stands in double quotes, with \" and \\ escaped.
    std::string_view quoted(cursor, static_cast<std::size_t>(end - cursor));
    EXPECT_TRUE(quoted.size() >= 2 && quoted.front() == '"' && quoted.back() == '"') << event;
    quoted = quoted.substr(1, quoted.size() - 2);
    for (std::size_t i = 0; i < quoted.size(); ++i) {
        // Drops the backslash and keeps the character after it. The bound lets a lone backslash at
        // the very end stand for itself.
        if (quoted[i] == '\\' && i + 1 < quoted.size()) ++i;
        text.text += quoted[i];
    }
    return text;
}

// An empty block gives a sprite of no size. The header holds width and height less one, low byte
// first: a frame 174 by 82 starts with 173, 0, 81, 0.
Sprite sprite_of(const ImageBlock& block) {
    Sprite sprite;
    if (!block) return sprite;
    sprite.width = (block[0] | block[1] << 8) + 1;
    sprite.height = (block[2] | block[3] << 8) + 1;
    // The block carries no length of its own, so the span's size is worked out from the header's
    // dimensions.
    const std::size_t size = picture_file::block_size(sprite.width, sprite.height);
    sprite.pixels = picture_file::unpack_block({block.get(), size}, sprite.height);
    return sprite;
}

// All four edges are inclusive, so columns 22 to 195 give a width of 174. Pixels are stored row by
// row, the order in which the flood fills below index them.
Sprite capture(const platform::Screen& screen, int left, int top, int right, int bottom) {
    Sprite sprite{right - left + 1, bottom - top + 1, {}};
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) sprite.pixels.push_back(screen.at(x, y));
    }
    return sprite;
}

Sprite capture(const platform::Screen& screen, const platform::Rect& area) {
    return capture(screen, area.left, area.top, area.right, area.bottom);
}

namespace {

platform::Rect grow(platform::Rect box, int x, int y) {
    // An empty box has no edges worth comparing, so the first pixel found becomes the whole box.
    if (box.empty()) return {x, y, x, y};
    return {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x), std::max(box.bottom, y)};
}

// Square black rings around the seeds of the world map's fills, in a field of
// fixture colours; the seeds' own rings are the regions the fills must stay in.
// (120,103), a seed of the return map only, shares the ring of (121,104).
constexpr std::array<std::array<int, 2>, 13> world_seeds = {{
    {314, 147}, {100, 125}, {72, 126}, {159, 125}, {103, 90}, {131, 95}, {106, 80}, {99, 76},
    {117, 73}, {121, 104}, {100, 155}, {140, 186}, {154, 188}}};

std::vector<std::uint8_t> fixture_field() {
    std::vector<std::uint8_t> pixels(platform::screen_width * platform::screen_height);
    for (int y = 0; y < platform::screen_height; ++y) {
        for (int x = 0; x < platform::screen_width; ++x) pixels[y * platform::screen_width + x] = fixture_colour(x, y);
    }
    return pixels;
}

// Nothing is clipped, so each seed must lie at least seed_ring_radius pixels from every screen
// edge.
std::vector<std::uint8_t> world_fixture() {
    std::vector<std::uint8_t> pixels = fixture_field();
    for (const auto& [sx, sy] : world_seeds) {
        for (int y = sy - seed_ring_radius; y <= sy + seed_ring_radius; ++y) {
            for (int x = sx - seed_ring_radius; x <= sx + seed_ring_radius; ++x) {
                const bool ring = std::abs(x - sx) == seed_ring_radius || std::abs(y - sy) == seed_ring_radius;
                if (ring) pixels[y * platform::screen_width + x] = BLACK;
            }
        }
    }
    return pixels;
}

void write_fixture(const std::filesystem::path& file, const std::vector<std::uint8_t>& pixels) {
    const auto error = picture_file::write_picture(file, platform::screen_width, platform::screen_height, pixels,
                                                   picture_file::full_palette(platform::default_palette));
    // A failure leaves only this function: SetUp runs on, but the test's body is then skipped.
    ASSERT_FALSE(error) << *error;
}

}  // namespace

// Compares colour numbers only, not palettes. The box is empty when the areas match.
platform::Rect differing_box(const platform::Screen& a, const platform::Screen& b, const platform::Rect& area) {
    platform::Rect box;
    for (int y = area.top; y <= area.bottom; ++y) {
        for (int x = area.left; x <= area.right; ++x) {
            if (a.at(x, y) != b.at(x, y)) box = grow(box, x, y);
        }
    }
    return box;
}

// With BLACK as the colour this gives the bounds of whatever is drawn in the area; an empty box
// means the whole area has that one colour.
platform::Rect box_not_of(const platform::Screen& screen, int colour, const platform::Rect& area) {
    platform::Rect box;
    for (int y = area.top; y <= area.bottom; ++y) {
        for (int x = area.left; x <= area.right; ++x) {
            if (screen.at(x, y) != colour) box = grow(box, x, y);
        }
    }
    return box;
}

namespace {

// The pixels outside `wall` that no 4-connected path from beyond the sprite's
// edges reaches.
std::vector<SpritePixel> enclosed(const Sprite& sprite, const std::vector<bool>& wall) {
    // The sprite with a one-pixel margin, from whose corner the outside is flooded.
    const int w = sprite.width + 2, h = sprite.height + 2;
    // Takes coordinates that include the margin, hence the shift by one. The range checks come
    // first, so margin cells count as open and never index the wall.
    auto is_wall = [&](int x, int y) {
        return x >= 1 && y >= 1 && x <= sprite.width && y <= sprite.height && wall[(y - 1) * sprite.width + x - 1];
    };
    std::vector<bool> outside(static_cast<std::size_t>(w * h), false);
    std::vector<std::pair<int, int>> stack{{0, 0}};
    outside[0] = true;
    while (!stack.empty()) {
        const auto [x, y] = stack.back();
        stack.pop_back();
        // Without diagonal steps the flood cannot slip between wall pixels that touch only at
        // their corners, so such an outline still counts as closed.
        for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= w || ny >= h || outside[ny * w + nx] || is_wall(nx, ny)) continue;
            // Marked when pushed, not when popped, so no cell is stacked twice.
            outside[ny * w + nx] = true;
            stack.emplace_back(nx, ny);
        }
    }
    std::vector<SpritePixel> shut_in;
    for (int y = 0; y < sprite.height; ++y) {
        for (int x = 0; x < sprite.width; ++x) {
            if (!wall[y * sprite.width + x] && !outside[(y + 1) * w + x + 1]) shut_in.push_back({x, y, sprite.at(x, y)});
        }
    }
    return shut_in;
}

}  // namespace

// Every pixel of the colour is wall, so separate shapes can shut an area in together. The pixels
// returned may have any other colour.
std::vector<SpritePixel> enclosed_by_colour(const Sprite& sprite, int colour) {
    std::vector<bool> wall(sprite.pixels.size());
    for (std::size_t i = 0; i < wall.size(); ++i) wall[i] = sprite.pixels[i] == colour;
    return enclosed(sprite, wall);
}

// Only the patch joined to (x, y) side by side is wall. Other patches of the same colour inside it
// are reported as enclosed. The starting point must lie within the sprite.
std::vector<SpritePixel> enclosed_by_region(const Sprite& sprite, int x, int y) {
    const int colour = sprite.at(x, y);
    std::vector<bool> region(sprite.pixels.size(), false);
    std::vector<std::pair<int, int>> stack{{x, y}};
    region[y * sprite.width + x] = true;
    while (!stack.empty()) {
        const auto [px, py] = stack.back();
        stack.pop_back();
        for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            const int nx = px + dx, ny = py + dy;
            if (nx < 0 || ny < 0 || nx >= sprite.width || ny >= sprite.height) continue;
            const std::size_t i = ny * sprite.width + nx;
            if (region[i] || sprite.pixels[i] != colour) continue;
            region[i] = true;
            stack.emplace_back(nx, ny);
        }
    }
    return enclosed(sprite, region);
}

// Counts pixels whose four neighbours share their colour: a solid 3 by 3 square gives 1, a line
// two pixels thick gives 0. Border pixels lack a neighbour and are left out.
int filled_pixels(const Sprite& sprite, int colour) {
    int count = 0;
    for (int y = 1; y + 1 < sprite.height; ++y) {
        for (int x = 1; x + 1 < sprite.width; ++x) {
            count += sprite.at(x, y) == colour && sprite.at(x - 1, y) == colour && sprite.at(x + 1, y) == colour &&
                     sprite.at(x, y - 1) == colour && sprite.at(x, y + 1) == colour;
        }
    }
    return count;
}

// Tiles 5 wide and 7 high, with side-by-side tiles always differing: (300, 200) gives (60 + 28) %
// 6 = 4, DARKGRAY. BLACK is not in the list, so the seed rings stand out from the field.
std::uint8_t fixture_colour(int x, int y) {
    static constexpr std::array<std::uint8_t, 6> colours = {BLUE, CYAN, MAGENTA, LIGHTGRAY, DARKGRAY, LIGHTMAGENTA};
    return colours[(x / 5 + y / 7) % colours.size()];
}

void SceneTest::SetUp() {
    previous_directory_ = std::filesystem::current_path();
    std::random_device random;
    scratch_ = std::filesystem::temp_directory_path() / ("first_expedition_" + std::to_string(random()));
    std::filesystem::create_directories(scratch_);
    write_fixture(scratch_ / "world2.bgi", world_fixture());
    write_fixture(scratch_ / "gtlakes.bgi", fixture_field());
    write_fixture(scratch_ / "miss.bgi", fixture_field());
    // From here a bare name such as miss.bgi finds the fixture.
    std::filesystem::current_path(scratch_);
    platform::install_backend(&backend_);
}

void SceneTest::TearDown() {
    platform::install_backend(nullptr);
    fail_allocations_after(-1);
    // Leaves the scratch directory before deleting it, as some systems refuse to remove the
    // current directory.
    std::filesystem::current_path(previous_directory_);
    std::filesystem::remove_all(scratch_);
}

// Replaces any keys left from an earlier run, but does not clear the log itself.
int SceneTest::run(Routine routine, std::vector<int> keys) {
    backend_.keys.assign(keys.begin(), keys.end());
    return run_single_routine(routine);
}

std::vector<std::string> SceneTest::events(std::string_view prefix) const {
    std::vector<std::string> found;
    for (const std::string& line : backend_.log) {
        // Cuts off the clock stamp, so prefixes are matched against the event alone.
        const std::string_view event = std::string_view(line).substr(line.find(' ') + 1);
        if (event.starts_with(prefix)) found.emplace_back(event);
    }
    return found;
}

std::vector<TextEvent> SceneTest::texts() const {
    std::vector<TextEvent> found;
    for (const std::string& event : events("text ")) found.push_back(parse_text_event(std::string_view(event).substr(5)));
    return found;
}

}  // namespace first_expedition_test
