// The picture's place in the window and its nearest-neighbour conversion into window pixels.
#include "platform/sdl/picture_fit.h"

#include <algorithm>
#include <cstring>

namespace platform::sdl {
namespace {

// The first window pixel (counted from the picture's edge) that shows screen
// pixel `i` of `count`, when `count` screen pixels span `span` window pixels.
int first_shown_by(int i, int count, int span) { return (i * span + count - 1) / count; }

// One screen row's pixels [first, last] into a window row at `scale` window
// pixels each; the scale known at compile time for the usual window sizes.
template <int Scale>
void scale_row(const std::uint8_t* source, int first, int last, const std::array<std::uint32_t, 16>& colours,
               std::uint32_t* out) {
    for (int x = first; x <= last; ++x) {
        const std::uint32_t colour = colours[source[x] & 15];
        for (int k = 0; k < Scale; ++k) *out++ = colour;
    }
}

}  // namespace

Placement fit_picture(int window_width, int window_height) {
    if (window_width <= 0 || window_height <= 0) return {};
    Placement p;
    const int scale = std::min(window_width / screen_width, window_height / screen_height);
    if (scale >= 1) {
        p.width = screen_width * scale;
        p.height = screen_height * scale;
    } else {
        p.width = std::min(window_width, window_height * screen_width / screen_height);
        p.height = p.width * screen_height / screen_width;
        if (p.width == 0 || p.height == 0) return {};
    }
    p.left = (window_width - p.width) / 2;
    p.top = (window_height - p.height) / 2;
    return p;
}

Placement window_rect_for(const Rect& screen_rect, const Placement& placement) {
    if (screen_rect.empty() || placement.width <= 0 || placement.height <= 0) return {};
    const int left = first_shown_by(screen_rect.left, screen_width, placement.width);
    const int right = first_shown_by(screen_rect.right + 1, screen_width, placement.width);
    const int top = first_shown_by(screen_rect.top, screen_height, placement.height);
    const int bottom = first_shown_by(screen_rect.bottom + 1, screen_height, placement.height);
    return {placement.left + left, placement.top + top, right - left, bottom - top};
}

void convert_scaled(const Screen& screen, const Rect& screen_rect, const Placement& placement,
                    const std::array<std::uint32_t, 16>& colours, std::uint32_t* window, int pitch) {
    if (screen_rect.empty() || placement.width <= 0 || placement.height <= 0) return;
    // Where each screen column of the rectangle starts in the window, and
    // where the next one does: a column may span several window pixels, or
    // none when the picture is shown smaller than 640 x 480.
    std::array<int, screen_width + 1> column_start{};
    for (int x = screen_rect.left; x <= screen_rect.right + 1; ++x)
        column_start[x] = placement.left + first_shown_by(x, screen_width, placement.width);
    // At a whole multiple every column spans the same number of window pixels.
    const int scale =
        placement.width % screen_width == 0 && placement.width == placement.height * screen_width / screen_height
            ? placement.width / screen_width
            : 0;

    for (int y = screen_rect.top; y <= screen_rect.bottom; ++y) {
        const int first_row = placement.top + first_shown_by(y, screen_height, placement.height);
        const int end_row = placement.top + first_shown_by(y + 1, screen_height, placement.height);
        if (first_row == end_row) continue;
        std::uint32_t* row = window + static_cast<std::ptrdiff_t>(first_row) * pitch;
        const std::uint8_t* source = &screen.pixels[y * screen_width];
        std::uint32_t* out = row + column_start[screen_rect.left];
        if (scale == 1) {
            scale_row<1>(source, screen_rect.left, screen_rect.right, colours, out);
        } else if (scale == 2) {
            scale_row<2>(source, screen_rect.left, screen_rect.right, colours, out);
        } else if (scale == 3) {
            scale_row<3>(source, screen_rect.left, screen_rect.right, colours, out);
        } else if (scale == 4) {
            scale_row<4>(source, screen_rect.left, screen_rect.right, colours, out);
        } else {
            for (int x = screen_rect.left; x <= screen_rect.right; ++x) {
                const std::uint32_t colour = colours[source[x] & 15];
                for (int column = column_start[x]; column < column_start[x + 1]; ++column) row[column] = colour;
            }
        }
        // The other window rows of this screen row are copies of the first.
        const int first_column = column_start[screen_rect.left];
        const auto bytes =
            static_cast<std::size_t>(column_start[screen_rect.right + 1] - first_column) * sizeof(std::uint32_t);
        for (int copy = first_row + 1; copy < end_row; ++copy)
            std::memcpy(window + static_cast<std::ptrdiff_t>(copy) * pitch + first_column, row + first_column, bytes);
    }
}

}  // namespace platform::sdl
