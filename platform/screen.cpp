// The one in-memory screen, its changed rectangle and its conversion to RGB.
#include "platform/screen.h"

#include <algorithm>

namespace platform {

void Screen::mark_dirty(const Rect& changed) {
    const Rect clipped{std::max(changed.left, 0), std::max(changed.top, 0), std::min(changed.right, screen_width - 1),
                       std::min(changed.bottom, screen_height - 1)};
    if (clipped.empty()) return;
    if (dirty.empty()) {
        dirty = clipped;
        return;
    }
    dirty.left = std::min(dirty.left, clipped.left);
    dirty.top = std::min(dirty.top, clipped.top);
    dirty.right = std::max(dirty.right, clipped.right);
    dirty.bottom = std::max(dirty.bottom, clipped.bottom);
}

void Screen::mark_all_dirty() { dirty = Rect{0, 0, screen_width - 1, screen_height - 1}; }

std::uint32_t hardware_to_rgb(std::uint8_t value) {
    // Each primary has a two-thirds bit (0-2: blue, green, red) and a
    // one-third bit (3-5, same order), so each channel takes four levels.
    auto channel = [value](int bit) -> std::uint32_t {
        return ((value >> bit) & 1 ? 0xAA : 0) + ((value >> (bit + 3)) & 1 ? 0x55 : 0);
    };
    return channel(2) << 16 | channel(1) << 8 | channel(0);
}

std::array<std::uint32_t, 16> palette_rgb(const Screen& screen) {
    std::array<std::uint32_t, 16> rgb{};
    for (int i = 0; i < 16; ++i) rgb[i] = hardware_to_rgb(screen.palette[i]);
    return rgb;
}

void convert_to_rgb(const Screen& screen, std::uint32_t* out) {
    const auto rgb = palette_rgb(screen);
    // Colour numbers are kept at 0-15; the mask keeps the lookup in range regardless.
    for (std::size_t i = 0; i < screen.pixels.size(); ++i) out[i] = rgb[screen.pixels[i] & 15];
}

Screen& screen() {
    static Screen the_screen;
    return the_screen;
}

}  // namespace platform
