// Drawing helpers for the picture generators: polygons, ellipses, thick lines, dithers and read-back.
//
// Everything is drawn with the lesson's own graphics layer into the one
// in-memory screen; nothing here needs a display or a backend.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "picture/picture_file.h"
#include "graphics/graphics.h"
#include "platform/screen.h"

namespace art {

struct Point {
    int x = 0, y = 0;
};

// A 6-bit hardware colour from levels 0-3 of red, green and blue.
constexpr std::uint8_t hardware(int red, int green, int blue) {
    constexpr std::uint8_t r[] = {0, 32, 4, 36}, g[] = {0, 16, 2, 18}, b[] = {0, 8, 1, 9};
    return static_cast<std::uint8_t>(r[red] | g[green] | b[blue]);
}

// Opens a fresh graphics screen covered with `colour`.
void open_canvas(int colour);

// Fills the polygon through `points` (closed, even-odd rule, pixel centres) with bar spans.
void fill_polygon(std::initializer_list<Point> points, int colour);
void fill_polygon(const std::vector<Point>& points, int colour);
// A solid ellipse in one colour, outline included.
void fill_oval(int x, int y, int x_radius, int y_radius, int colour);
// A line `width` pixels wide (1-4) whose pixels are 4-connected, so a fill
// crosses it from end to end and cannot slip through it.
void thick_line(int x1, int y1, int x2, int y2, int width, int colour);
// A solid rectangle.
void box(int left, int top, int right, int bottom, int colour);

// Mixes `over` into the pixels of `under` in `area` by a 4 x 4 ordered
// dither: 0 keeps all, 16 replaces all. `level(x, y)` gives the amount.
template <typename Level>
void dither(platform::Rect area, int under, int over, Level level);
bool dither_on(int x, int y, int level);  // level 0-16

// Deterministic pseudo-random numbers for scattered detail (leaves, stones).
class Scatter {
public:
    explicit Scatter(std::uint32_t seed) : state_(seed * 2654435761u + 1) {}
    int below(int n);  // 0 to n - 1
private:
    std::uint32_t state_;
};

// The screen's pixels inside `area` as a picture with `palette`.
picture_file::Image capture(platform::Rect area, const std::array<std::uint8_t, 16>& palette);

// Pixels and whether each is part of a figure, for cutting a figure out of its scenery.
struct Cutout {
    platform::Rect area;
    std::vector<std::uint8_t> pixels;
    std::vector<std::uint8_t> inside;
    bool at(int x, int y) const;
};
// Reads the screen in `area`; non-black pixels are the figure.
Cutout read_cutout(platform::Rect area);
// Puts a cutout back over the scenery: the figure, a `margin` of BLACK around
// it (so no scenery pixel touches it), and the scenery elsewhere.
void paste_cutout(const Cutout& figure, int margin);
// The pixels of `area`, and putting them back.
std::vector<std::uint8_t> copy_area(platform::Rect area);
void paste_area(platform::Rect area, const std::vector<std::uint8_t>& pixels);

template <typename Level>
void dither(platform::Rect area, int under, int over, Level level) {
    for (int y = area.top; y <= area.bottom; ++y) {
        for (int x = area.left; x <= area.right; ++x) {
            if (static_cast<int>(getpixel(x, y)) == under && dither_on(x, y, level(x, y))) {
                putpixel(x, y, over);
            }
        }
    }
}

}  // namespace art
