// Speed of the graphics library's hot paths: a full-screen fill, a sprite put, a text line, and the
// conversions of the screen into pixels: scaled 2x and 4x as the window shows it, and 1x as snapshots take it.
//
// Target: the window's whole-screen conversion at 2x under 0.5 ms; 4x, for
// large screens, is reported beside it.
#include <array>
#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include "graphics/graphics.h"
#include "platform/screen.h"
#include "platform/sdl/picture_fit.h"

namespace {

void open_graphics() {
    int driver = DETECT;
    int mode = 0;
    initgraph(&driver, &mode, "");
}

void full_screen_floodfill(benchmark::State& state) {
    open_graphics();
    int colour = 1;
    for (auto _ : state) {
        setfillstyle(SOLID_FILL, colour);
        floodfill(320, 240, WHITE);
        colour = colour % 14 + 1;
        benchmark::ClobberMemory();
    }
}
BENCHMARK(full_screen_floodfill)->Unit(benchmark::kMicrosecond);

void xor_put_99_by_29(benchmark::State& state) {
    open_graphics();
    for (int y = 0; y < 29; ++y)
        for (int x = 0; x < 99; ++x) putpixel(x, y, (x + y) % 16);
    std::vector<std::uint8_t> sprite(imagesize(0, 0, 98, 28));
    getimage(0, 0, 98, 28, sprite.data());
    for (auto _ : state) {
        putimage(301, 200, sprite.data(), XOR_PUT);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(xor_put_99_by_29)->Unit(benchmark::kMicrosecond);

void small_font_line_size_7(benchmark::State& state) {
    open_graphics();
    settextstyle(SMALL_FONT, HORIZ_DIR, 7);
    const char* line = "ONE OF THE SHIPS DEVELOPED A LEAK AND HAD TO SAIL FOR FRANCE";  // 60 characters
    for (auto _ : state) {
        outtextxy(0, 200, line);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(small_font_line_size_7)->Unit(benchmark::kMicrosecond);

void fill_screen_with_pattern() {
    for (int y = 0; y < platform::screen_height; ++y)
        for (int x = 0; x < platform::screen_width; ++x) putpixel(x, y, (x ^ y) % 16);
}

// The whole screen into a window of `scale` times its size, as the window's
// present does after a palette change.
void window_conversion(benchmark::State& state) {
    const int scale = static_cast<int>(state.range(0));
    open_graphics();
    fill_screen_with_pattern();
    const int width = platform::screen_width * scale;
    const int height = platform::screen_height * scale;
    const auto placement = platform::sdl::fit_picture(width, height);
    std::array<std::uint32_t, 16> colours{};
    for (int i = 0; i < 16; ++i) colours[i] = 0xFF000000u | platform::hardware_to_rgb(platform::default_palette[i]);
    std::vector<std::uint32_t> window(static_cast<std::size_t>(width) * height);
    const platform::Rect whole{0, 0, platform::screen_width - 1, platform::screen_height - 1};
    for (auto _ : state) {
        platform::sdl::convert_scaled(platform::screen(), whole, placement, colours, window.data(), width);
        benchmark::DoNotOptimize(window.data());
        benchmark::ClobberMemory();
    }
    state.SetLabel(std::to_string(width) + " x " + std::to_string(height) +
                   (scale == 2 ? ", target under 500 us" : ", reported"));
}
BENCHMARK(window_conversion)->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond);

// The 1x conversion that only snapshots use.
void convert_screen_to_rgb(benchmark::State& state) {
    open_graphics();
    fill_screen_with_pattern();
    std::vector<std::uint32_t> rgb(platform::screen_width * platform::screen_height);
    for (auto _ : state) {
        platform::convert_to_rgb(platform::screen(), rgb.data());
        benchmark::DoNotOptimize(rgb.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(convert_screen_to_rgb)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
