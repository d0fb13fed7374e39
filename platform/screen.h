// The one in-memory screen: what the graphics library draws and a backend shows.
#pragma once

#include <array>
#include <cstdint>

namespace platform {

constexpr int screen_width = 640;
constexpr int screen_height = 480;

// An inclusive rectangle of pixels; empty when right < left.
struct Rect {
    int left = 0, top = 0, right = -1, bottom = -1;
    bool empty() const { return right < left || bottom < top; }
};

struct Screen {
    // Colour numbers 0-15, row by row.
    std::array<std::uint8_t, screen_width * screen_height> pixels{};
    // 6-bit hardware colour values (rgbRGB: bits 0-2 blue, green, red at two
    // thirds; bits 3-5 the same at one third), one per colour number.
    std::array<std::uint8_t, 16> palette{};
    // What changed since the last present; the backend clears it.
    Rect dirty{};
    bool palette_changed = true;

    std::uint8_t at(int x, int y) const { return pixels[y * screen_width + x]; }
    void mark_dirty(const Rect& changed);
    void mark_all_dirty();
};

// The standard 16-colour palette: BROWN is 20 (dark yellow), not 6.
constexpr std::array<std::uint8_t, 16> default_palette = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};

// 0xRRGGBB for a 6-bit hardware value.
std::uint32_t hardware_to_rgb(std::uint8_t value);
// The screen's palette as 0xRRGGBB, one per colour number.
std::array<std::uint32_t, 16> palette_rgb(const Screen& screen);
// Every pixel through the palette as 0xRRGGBB into `out` (screen_width *
// screen_height values, row by row), for presenting and snapshots.
void convert_to_rgb(const Screen& screen, std::uint32_t* out);

Screen& screen();

}  // namespace platform
