// The picture's place in windows of many sizes and its scaled conversion, without a window.
#include "platform/sdl/picture_fit.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::Rect;
using platform::Screen;
using platform::screen_height;
using platform::screen_width;
using platform::sdl::convert_scaled;
using platform::sdl::fit_picture;
using platform::sdl::Placement;

// Each expected placement is left, top, width, height. At 1600 x 1200 both sides allow a scale of
// 2.5, so the whole scale 2 is used and half of what is left over goes on each side: (1600 - 1280)
// / 2 = 160 and (1200 - 960) / 2 = 120. Below 640 x 480 no whole scale fits, so 400 x 1000 gets
// 400 x 300 at row 350. An empty placement is expected where nothing can be shown, also for a zero
// or negative side.
TEST(PictureFit, WholeScalesCentredWhenTheyFitElseTheLargest4To3) {
    const struct {
        int width, height;
        Placement expected;
    } cases[] = {
        {640, 480, {0, 0, 640, 480}},
        {1280, 960, {0, 0, 1280, 960}},
        {1600, 1200, {160, 120, 1280, 960}},
        {700, 600, {30, 60, 640, 480}},
        {1920, 1080, {320, 60, 1280, 960}},
        {3000, 1000, {860, 20, 1280, 960}},
        {600, 450, {0, 0, 600, 450}},
        {400, 1000, {0, 350, 400, 300}},
        {1000, 300, {300, 0, 400, 300}},
        {1, 1, {}},
        {0, 480, {}},
        {640, -1, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(fit_picture(c.width, c.height), c.expected) << c.width << " x " << c.height;
}

// Every window pixel inside the picture shows the screen pixel below it,
// counted down from the picture's edge; outside nothing is written.
std::vector<std::uint32_t> expected_window(const Screen& screen, const Placement& p, int width, int height,
                                           std::uint32_t untouched) {
    // The cast comes before the product so that the size is computed as std::size_t and not as
    // int.
    std::vector<std::uint32_t> window(static_cast<std::size_t>(width) * height, untouched);
    // Right and bottom edges are exclusive here, and an empty placement runs no loop, so nothing
    // is divided by zero. The division rounds down: in a picture 600 wide, column 14 shows screen
    // column 14 and column 15 shows 15 * 640 / 600 = 16, so screen column 15 is left out.
    for (int y = p.top; y < p.top + p.height; ++y)
        for (int x = p.left; x < p.left + p.width; ++x)
            window[y * width + x] =
                100 + screen.at((x - p.left) * screen_width / p.width, (y - p.top) * screen_height / p.height);
    return window;
}

TEST(PictureFit, ConvertingTheWholeScreenMatchesNearestNeighbourAtEverySize) {
    Screen screen;
    // A step of one column changes the colour by 7 or 8 and a step of one row by 3, modulo 16, so
    // a conversion that is off by one row or column cannot match.
    for (int y = 0; y < screen_height; ++y)
        for (int x = 0; x < screen_width; ++x) screen.pixels[y * screen_width + x] = (x * 7 + y * 3 + x / 5) % 16;
    // These values must stay in step with the 100 that expected_window adds. They run from 100 to
    // 115, so the filler 7 can't be mistaken for a converted pixel.
    std::array<std::uint32_t, 16> colours{};
    for (int i = 0; i < 16; ++i) colours[i] = 100 + i;

    const struct {
        int width, height;
    } sizes[] = {{640, 480}, {1280, 960}, {700, 600}, {1600, 1200}, {600, 450}, {333, 250}, {2000, 1500}};
    for (const auto& size : sizes) {
        const Placement p = fit_picture(size.width, size.height);
        std::vector<std::uint32_t> window(static_cast<std::size_t>(size.width) * size.height, 7);
        // The rectangle's right and bottom are inclusive, hence the - 1. The last argument is the
        // length of a window row in pixels.
        convert_scaled(screen, Rect{0, 0, screen_width - 1, screen_height - 1}, p, colours, window.data(), size.width);
        EXPECT_EQ(window, expected_window(screen, p, size.width, size.height, 7)) << size.width << " x " << size.height;
    }
}

TEST(PictureFit, ConvertingAChangedRectangleWritesExactlyItsWindowPixels) {
    Screen before, after;
    for (std::size_t i = 0; i < before.pixels.size(); ++i) {
        before.pixels[i] = i % 16;
        after.pixels[i] = (i / 3) % 16;
    }
    std::array<std::uint32_t, 16> colours{};
    for (int i = 0; i < 16; ++i) colours[i] = 100 + i;
    // Corners are inclusive: {0, 0, 0, 0} is one pixel, and the first rectangle is 99 x 29.
    const Rect rects[] = {{100, 50, 198, 78}, {0, 0, 0, 0}, {639, 479, 639, 479}, {3, 400, 636, 479}};
    const int sizes[][2] = {{1280, 960}, {700, 600}, {333, 250}};
    for (const auto& size : sizes) {
        const int width = size[0], height = size[1];
        const Placement p = fit_picture(width, height);
        for (const Rect& r : rects) {
            // What the window should hold: the old picture, with the
            // rectangle's pixels taken from the new one.
            Screen mixed = before;
            for (int y = r.top; y <= r.bottom; ++y)
                for (int x = r.left; x <= r.right; ++x)
                    mixed.pixels[y * screen_width + x] = after.pixels[y * screen_width + x];
            // The conversion starts from a window that already shows the old picture, so the
            // comparison also covers the pixels it must leave alone.
            const std::vector<std::uint32_t> old_window = expected_window(before, p, width, height, 7);
            std::vector<std::uint32_t> window = old_window;
            convert_scaled(after, r, p, colours, window.data(), width);
            EXPECT_EQ(window, expected_window(mixed, p, width, height, 7))
                << width << " x " << height << ", rectangle " << r.left << "," << r.top;

            // The window rectangle that is sent to the screen holds every pixel that changed.
            const Placement changed = platform::sdl::window_rect_for(r, p);
            // Only pixels whose colour changed are counted. The rectangle may be larger than
            // needed, but one that is too small would leave old pixels on the display.
            int outside = 0;
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    if (window[y * width + x] != old_window[y * width + x] &&
                        (x < changed.left || x >= changed.left + changed.width || y < changed.top ||
                         y >= changed.top + changed.height))
                        ++outside;
            EXPECT_EQ(outside, 0) << width << " x " << height << ", rectangle " << r.left << "," << r.top;
        }
    }
}

}  // namespace
