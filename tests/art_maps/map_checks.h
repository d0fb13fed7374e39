// Helpers of the map tests: the built pictures, scenes run to a key wait, fills probed, contrasts.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "art/maps/projection.h"

namespace map_checks {

// art/maps/data in the source tree.
std::filesystem::path data_folder();
// The folder the build writes the pictures into.
std::filesystem::path built_data_folder();

// Opens a fresh graphics screen, with the built pictures found first.
void open_graphics();

// Opens a fresh graphics screen and shows a built picture with ShowBGI from row 0.
void show_picture(const char* name);

// Runs `routine` on a fresh graphics screen, typing `keys`, until the first key
// wait the script cannot answer; the screen is left as it was at that wait.
void run_to_key_wait(void (*routine)(), std::string_view keys);

// The screen's colour numbers, row by row.
std::vector<std::uint8_t> screen_pixels();

// Which pixels floodfill reaches from (x, y) with border BLACK, found with the
// lesson's own floodfill; the screen is left as it was.
std::vector<bool> reached_from(int x, int y);

// The WCAG contrast ratio of two 6-bit hardware colours (1 to 21).
double contrast(std::uint8_t a, std::uint8_t b);
// WCAG relative luminance of a 6-bit hardware colour (0 to 1).
double luminance(std::uint8_t hardware);

// Pixel index of a screen point, and of a projected place rounded to a pixel.
inline int at(int x, int y) { return y * 640 + x; }
struct Pixel {
    int x, y;
};
Pixel pixel_of(maps::ScreenPoint point);

}  // namespace map_checks
