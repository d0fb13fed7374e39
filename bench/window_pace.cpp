// Measures the window's pace: a 99 x 29 sprite moved by "XOR put, delay, XOR put", a sound cue, and the CPU a key wait takes.
//
// Needs a display (run it under Xvfb where there is none) and, for the key
// wait, xdotool to press the key that ends it. Prints one line per figure
// with its target; exits with status 1 when a target is missed. Besides the
// total of each run of frames it gives their spread: the 99th percentile of
// |frame - nominal|, a frame being one put, delay and put. The sound cue is
// measured only when it reached a sound device (SDL_AUDIODRIVER=dummy gives
// one that plays in real time without a sound card).
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/backend.h"
#include "graphics/console.h"
#include "base/exit.h"
#include "graphics/graphics.h"
#include "platform/screen.h"
#include "platform/sdl/window_backend.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

double cpu_seconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

std::vector<unsigned char> make_sprite() {
    // A small boat with a sail and a name: lines, a fill and text, like the lesson's sprites.
    clearviewport();
    setcolor(YELLOW);
    rectangle(0, 0, 98, 28);
    setfillstyle(SOLID_FILL, BROWN);
    fillellipse(49, 22, 44, 5);
    setcolor(WHITE);
    line(49, 3, 49, 18);
    line(49, 3, 70, 16);
    line(70, 16, 49, 16);
    setcolor(LIGHTGREEN);
    outtextxy(4, 4, "VOREL");
    std::vector<unsigned char> sprite(imagesize(0, 0, 98, 28));
    getimage(0, 0, 98, 28, sprite.data());
    return sprite;
}

void draw_background() {
    clearviewport();
    for (int band = 0; band < 16; ++band) {
        setfillstyle(SOLID_FILL, band);
        bar(band * 40, 0, band * 40 + 39, 479);
    }
    setcolor(WHITE);
    outtextxy(200, 20, "window pace: XOR put, delay, XOR put");
}

double percentile_99(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto rank = static_cast<std::size_t>(std::ceil(0.99 * static_cast<double>(values.size())));
    return values[std::max<std::size_t>(rank, 1) - 1];
}

struct Moved {
    double wall_s = 0;     // all the frames
    double spread_ms = 0;  // 99th percentile of |frame - nominal|
};

// Moves the sprite across the screen for `frames` frames of delay(ms).
Moved move_sprite(const std::vector<unsigned char>& sprite, int frames, int ms) {
    std::vector<double> off;
    off.reserve(static_cast<std::size_t>(frames));
    const auto start = Clock::now();
    auto frame_start = start;
    for (int frame = 0; frame < frames; ++frame) {
        const int x = (frame * 2) % (640 - 99);
        const int y = 200 + (frame / 270 % 4) * 40;
        putimage(x, y, sprite.data(), XOR_PUT);
        delay(ms);
        putimage(x, y, sprite.data(), XOR_PUT);
        const auto frame_end = Clock::now();
        off.push_back(std::abs(std::chrono::duration<double, std::milli>(frame_end - frame_start).count() - ms));
        frame_start = frame_end;
    }
    return {seconds_since(start), percentile_99(std::move(off))};
}

// Presses a key in the window after `after`, from another thread.
std::thread press_key_later(std::chrono::milliseconds after) {
    return std::thread([after] {
        std::this_thread::sleep_for(after);
        const char* arguments[] = {"xdotool", "search", "--name", "^La Vorel$", "windowfocus",
                                   "--sync",  "key",    "space",  nullptr};
        pid_t pid = 0;
        if (posix_spawnp(&pid, "xdotool", nullptr, nullptr, const_cast<char* const*>(arguments), environ) == 0)
            waitpid(pid, nullptr, 0);
    });
}

// A 16-bit mono WAV of a quiet tone, `seconds` long.
std::filesystem::path write_tone(double seconds) {
    const auto path = std::filesystem::temp_directory_path() / ("window_pace-" + std::to_string(getpid()) + ".wav");
    const std::uint32_t rate = 22050;
    const auto samples = static_cast<std::uint32_t>(seconds * rate);
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&out](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&out](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + samples * 2);
    out.write("WAVEfmt ", 8);
    u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    out.write("data", 4);
    u32(samples * 2);
    for (std::uint32_t i = 0; i < samples; ++i) u16(static_cast<std::uint16_t>(i / 50 % 2 ? 300 : -300));
    return path;
}

bool report(const char* what, double value, double limit, const char* unit) {
    const bool met = value <= limit;
    std::printf("%-44s %8.3f %s (target at most %.3f) %s\n", what, value, unit, limit, met ? "ok" : "MISSED");
    return met;
}

bool report_between(const char* what, double value, double low, double high, const char* unit) {
    const bool met = value >= low && value <= high;
    std::printf("%-44s %8.3f %s (target %.3f to %.3f) %s\n", what, value, unit, low, high, met ? "ok" : "MISSED");
    return met;
}

}  // namespace

int main() {
    auto window = platform::sdl::make_window_backend();
    if (!window) {
        std::fprintf(stderr, "window_pace: %s\n", window.reason().c_str());
        return 1;
    }
    platform::install_backend(window->get());
    bool all_met = true;
    try {
        int driver = DETECT, mode = 0;
        initgraph(&driver, &mode, "");
        const auto sprite = make_sprite();
        draw_background();
        delay(500);  // let the window settle before measuring

        // What one present costs: a sprite-sized change, and the whole window
        // (as after a palette change).
        auto& screen = platform::screen();
        const auto sprite_start = Clock::now();
        for (int i = 0; i < 1000; ++i) {
            putimage(300, 300, sprite.data(), XOR_PUT);
            platform::backend().present(screen);
        }
        std::printf("%-44s %8.3f ms\n", "present of a 99 x 29 change (with its put)", seconds_since(sprite_start));
        const auto whole_start = Clock::now();
        for (int i = 0; i < 100; ++i) {
            screen.palette_changed = true;
            platform::backend().present(screen);
        }
        std::printf("%-44s %8.3f ms\n", "present of the whole window", seconds_since(whole_start) * 10);

        const Moved fast = move_sprite(sprite, 1000, 3);
        all_met &= report("1000 frames of delay(3), wall", fast.wall_s, 3.1, "s");
        all_met &= report("  99th percentile of |frame - 3 ms|", fast.spread_ms, 1.0, "ms");
        const Moved slow = move_sprite(sprite, 200, 20);
        all_met &= report("200 frames of delay(20), wall", slow.wall_s, 4.1, "s");
        all_met &= report("  99th percentile of |frame - 20 ms|", slow.spread_ms, 1.0, "ms");

        // A sound cue blocks for its length and hardly more; one that could
        // not play returns at once, which measures nothing.
        const auto tone = write_tone(1.5);
        const auto cue_start = Clock::now();
        platform::backend().play_wav(tone, platform::screen());
        const double cue = seconds_since(cue_start);
        if (platform::sdl::last_cue_reached_device(**window)) {
            all_met &= report_between("1.5 s sound cue, wall", cue, 1.5, 1.55, "s");
        } else {
            std::printf("%-44s not measured (no audio device)\n", "1.5 s sound cue, wall");
        }
        std::filesystem::remove(tone);

        // The sprite stays on the screen during the key wait, for a screenshot.
        putimage(270, 225, sprite.data(), XOR_PUT);
        auto presser = press_key_later(std::chrono::milliseconds(2000));
        const double cpu_before = cpu_seconds();
        const auto wait_start = Clock::now();
        getch();
        const double waited = seconds_since(wait_start);
        const double cpu = cpu_seconds() - cpu_before;
        presser.join();
        std::printf("%-44s %8.3f s\n", "key wait, wall", waited);
        all_met &= report("key wait, CPU (% of one core)", 100 * cpu / waited, 1.0, "%");
        closegraph();
    } catch (const platform::ProgramExit& exit) {
        std::printf("the window was closed (status %d)\n", exit.status);
        all_met = false;
    }
    platform::install_backend(nullptr);
    return all_met ? 0 : 1;
}
