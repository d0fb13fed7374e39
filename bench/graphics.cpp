// Speed of the graphics library's hot paths: a full-screen fill, a sprite put, a text line, the RGB conversion.
#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/graphics.h"
#include "platform/screen.h"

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
    const char* line = "ONE OF THE SHIPS DEVELOPED A LEAK AND HAD TO SAIL FOR FRANCE";   // 60 characters
    for (auto _ : state) {
        outtextxy(0, 200, line);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(small_font_line_size_7)->Unit(benchmark::kMicrosecond);

void convert_screen_to_rgb(benchmark::State& state) {
    open_graphics();
    for (int y = 0; y < platform::screen_height; ++y)
        for (int x = 0; x < platform::screen_width; ++x) putpixel(x, y, (x ^ y) % 16);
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
