// Helpers of the map tests.
#include "map_checks.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "frame/picture.h"
#include "platform/assets.h"
#include "base/exit.h"
#include "graphics/graphics.h"
#include "tests/support/scripted_backend.h"
#include "platform/screen.h"
#include "tests/support/contrast.h"

namespace map_checks {

// Puts pictures and scenes on the one shared platform::screen() and reads colour numbers, fills
// and contrasts back from it. show_picture and run_to_key_wait both start with open_graphics, so
// each begins on a fresh screen, and a test that needs the map's pixels later has to copy them
// with screen_pixels before running a scene.
std::filesystem::path data_folder() { return std::filesystem::path(LAVOREL_SOURCE_DIR) / "art/maps/data"; }
std::filesystem::path built_data_folder() { return std::filesystem::path(LAVOREL_BINARY_DIR) / "bin/data"; }

void open_graphics() {
    static bool folder_added = false;
    if (!folder_added) platform::add_data_folder(built_data_folder());
    folder_added = true;
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
}

void show_picture(const char* name) {
    open_graphics();
    picture_name = name;
    picture_top = 0;
    ShowBGI();
}

void run_to_key_wait(void (*routine)(), std::string_view keys) {
    test_support::Session session(keys);
    open_graphics();
    // A scene that needs a key beyond the script leaves by ProgramExit with status 3, which is the
    // expected end; a plain return or another status fails the test.
    try {
        routine();
        ADD_FAILURE() << "the routine ended without waiting for a key";
    } catch (const base::ProgramExit& exit) {
        EXPECT_EQ(exit.status, 3) << "the routine left the program otherwise than at a key wait";
    }
}

std::vector<std::uint8_t> screen_pixels() {
    const auto& pixels = platform::screen().pixels;
    return {pixels.begin(), pixels.end()};
}

std::vector<bool> reached_from(int x, int y) {
    auto& screen = platform::screen();
    const std::vector<std::uint8_t> before = screen_pixels();
    // Fill with a colour number the screen does not hold, so every reached pixel shows.
    int probe = 1;
    while (probe < 16 && std::find(before.begin(), before.end(), probe) != before.end()) ++probe;
    std::vector<bool> reached(before.size(), false);
    if (probe == 16) {
        ADD_FAILURE() << "every colour number is on the screen; cannot probe a fill";
        return reached;
    }
    // Only the pixels are put back at the end. The fill style keeps the probe colour, so a later
    // fill has to set its own.
    setfillstyle(SOLID_FILL, probe);
    floodfill(x, y, BLACK);
    // With colours 0, 1 and 2 on the screen the probe is 3, so a 3 here can only come from the
    // fill.
    for (std::size_t i = 0; i < before.size(); ++i) reached[i] = screen.pixels[i] == probe;
    std::copy(before.begin(), before.end(), screen.pixels.begin());
    return reached;
}

double luminance(std::uint8_t hardware) {
    return test_support::relative_luminance(platform::hardware_to_rgb(hardware));
}

double contrast(std::uint8_t a, std::uint8_t b) { return test_support::contrast_ratio(luminance(a), luminance(b)); }

// Rounds to the nearest pixel, 561.6 to 562, without clamping: a place off the map gives an index
// that at() must not be used with.
Pixel pixel_of(maps::ScreenPoint point) {
    return {static_cast<int>(std::lround(point.x)), static_cast<int>(std::lround(point.y))};
}

}  // namespace map_checks
