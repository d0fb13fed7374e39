// Drawing helpers for the picture generators, over the lesson's graphics layer.
#include "art/pictures/brush.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "graphics/graphics.h"

namespace art {

using platform::screen_height;
using platform::screen_width;

// The graphics mode has to be set before the box is drawn, and the box then covers the full
// screen, so no pixel keeps an earlier colour.
void open_canvas(int colour) {
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    box(0, 0, screen_width - 1, screen_height - 1, colour);
}

void fill_polygon(std::initializer_list<Point> points, int colour) { fill_polygon(std::vector<Point>(points), colour); }

// Fills row by row between sorted edge crossings, which also handles concave shapes, then traces
// the outline. Fewer than three points draw nothing.
void fill_polygon(const std::vector<Point>& points, int colour) {
    if (points.size() < 3) return;
    int top = points[0].y, bottom = points[0].y;
    for (const Point& p : points) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    setfillstyle(SOLID_FILL, colour);
    std::vector<double> crossings;
    for (int y = top; y <= bottom; ++y) {
        // Edges are half-open at their lower end, so a shared vertex counts once.
        crossings.clear();
        for (std::size_t i = 0; i < points.size(); ++i) {
            const Point a = points[i], b = points[(i + 1) % points.size()];
            // A horizontal edge fails both tests, so the division below never has a zero divisor.
            // With a.y = 10 and b.y = 20, rows 10 to 19 count and row 20 is left to the next edge.
            if ((a.y <= y && y < b.y) || (b.y <= y && y < a.y)) {
                const double t = (y - a.y) / static_cast<double>(b.y - a.y);
                crossings.push_back(a.x + t * (b.x - a.x));
            }
        }
        std::sort(crossings.begin(), crossings.end());
        // Crossings pair up as entry and exit, so the gap between the second and third stays
        // unfilled.
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
            const int left = static_cast<int>(std::lround(crossings[i]));
            const int right = static_cast<int>(std::lround(crossings[i + 1]));
            if (right >= left) bar(left, y, right, y);
        }
    }
    // The outline too, so thin spikes and edges keep every pixel they touch.
    setcolor(colour);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Point a = points[i], b = points[(i + 1) % points.size()];
        line(a.x, a.y, b.x, b.y);
    }
}

// fillellipse draws its rim in the current colour and its interior in the fill style, so both are
// set.
void fill_oval(int x, int y, int x_radius, int y_radius, int colour) {
    setcolor(colour);
    setfillstyle(SOLID_FILL, colour);
    fillellipse(x, y, x_radius, y_radius);
}

// The copies go right of a steep line or below a flat one, so the given ends mark one side of the
// stroke, not its middle. Widths under 2 draw as 2.
void thick_line(int x1, int y1, int x2, int y2, int width, int colour) {
    setcolor(colour);
    const bool steep = std::abs(y2 - y1) > std::abs(x2 - x1);
    // Two copies side by side turn the diagonal steps of a line into 4-connected ones.
    for (int k = 0; k < std::max(width, 2); ++k) {
        if (steep)
            line(x1 + k, y1, x2 + k, y2);
        else
            line(x1, y1 + k, x2, y2 + k);
    }
}

void box(int left, int top, int right, int bottom, int colour) {
    setfillstyle(SOLID_FILL, colour);
    bar(left, top, right, bottom);
}

// Level 0 turns on no pixel and level 16 all of them; level 4 passes thresholds 0 to 3, which is 4
// pixels in each 4 by 4 tile.
bool dither_on(int x, int y, int level) {
    constexpr int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    return bayer[y & 3][x & 3] < level;
}

// The state advances even when n is 0 or less. A state of zero would stay zero, since shifts and
// XOR cannot leave it.
int Scatter::below(int n) {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return n <= 0 ? 0 : static_cast<int>(state_ % static_cast<std::uint32_t>(n));
}

std::vector<std::uint8_t> copy_area(platform::Rect area) {
    std::vector<std::uint8_t> pixels;
    for (int y = area.top; y <= area.bottom; ++y) {
        for (int x = area.left; x <= area.right; ++x) pixels.push_back(static_cast<std::uint8_t>(getpixel(x, y)));
    }
    return pixels;
}

// Reads in the row order copy_area writes, without checking the size: the area may lie elsewhere
// but needs the same width and height.
void paste_area(platform::Rect area, const std::vector<std::uint8_t>& pixels) {
    std::size_t i = 0;
    for (int y = area.top; y <= area.bottom; ++y) {
        for (int x = area.left; x <= area.right; ++x) putpixel(x, y, pixels[i++]);
    }
}

picture_file::Image capture(platform::Rect area, const std::array<std::uint8_t, 16>& palette) {
    picture_file::Image image;
    // Both edges are inclusive, so 0 to 9 gives a width of 10.
    image.width = area.right - area.left + 1;
    image.height = area.bottom - area.top + 1;
    image.pixels = copy_area(area);
    image.palette = picture_file::full_palette(palette);
    return image;
}

// Points beyond the area count as outside, which lets paste_cutout probe past its edges.
bool Cutout::at(int x, int y) const {
    if (x < area.left || x > area.right || y < area.top || y > area.bottom) return false;
    return inside[(y - area.top) * (area.right - area.left + 1) + (x - area.left)] != 0;
}

Cutout read_cutout(platform::Rect area) {
    Cutout figure{area, copy_area(area), {}};
    // BLACK marks the background, so black details within the figure count as outside too.
    for (std::uint8_t p : figure.pixels) figure.inside.push_back(p != BLACK);
    return figure;
}

// Background pixels within `margin` columns and rows of the figure turn BLACK and the rest keep
// what is on the screen. The rim stops at the area's edge, and a margin of 0 draws none.
void paste_cutout(const Cutout& figure, int margin) {
    const platform::Rect& a = figure.area;
    std::size_t i = 0;
    for (int y = a.top; y <= a.bottom; ++y) {
        for (int x = a.left; x <= a.right; ++x, ++i) {
            if (figure.inside[i]) {
                putpixel(x, y, figure.pixels[i]);
                continue;
            }
            bool near = false;
            for (int dy = -margin; dy <= margin && !near; ++dy) {
                for (int dx = -margin; dx <= margin && !near; ++dx) near = figure.at(x + dx, y + dy);
            }
            if (near) putpixel(x, y, BLACK);
        }
    }
}

}  // namespace art
