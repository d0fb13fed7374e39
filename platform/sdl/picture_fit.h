// Where the 640 x 480 picture goes in a window of any size, and its conversion into window pixels.
//
// Kept apart from SDL so both can be checked on their own.
#pragma once

#include <array>
#include <cstdint>

#include "platform/screen.h"

namespace platform::sdl {

// The picture's place in the window, in window pixels.
struct Placement {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const Placement&) const = default;
};

// The largest whole multiple of 640 x 480 that fits, centred; when not even
// 1x fits, the largest 4:3 size that does. Empty for an empty window.
Placement fit_picture(int window_width, int window_height);

// The window pixels that show the screen pixels of `screen_rect` (which must
// lie on the screen): window column X shows screen column
// (X - left) * 640 / width, rounded down, and likewise for rows.
Placement window_rect_for(const Rect& screen_rect, const Placement& placement);

// Writes the screen pixels of `screen_rect`, scaled by nearest neighbour and
// shown through `colours` (one window pixel value per colour number), into
// the window pixels `window_rect_for` gives. `window` is the window's first
// pixel; `pitch` counts pixels per window row.
void convert_scaled(const Screen& screen, const Rect& screen_rect, const Placement& placement,
                    const std::array<std::uint32_t, 16>& colours, std::uint32_t* window, int pitch);

}  // namespace platform::sdl
