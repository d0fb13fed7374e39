// Measures the window's pace: a 99 x 29 sprite moved by "XOR put, delay, XOR put", sound cues against their
// length, and the CPU a key wait takes, without and with reading aloud.
//
//     SDL_AUDIODRIVER=dummy xvfb-run -a build/bin/bench_window_pace
//     SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null xvfb-run -a build/bin/bench_window_pace
//
// Needs a display (run it under Xvfb where there is none) and, for the key
// waits, xdotool to press the key that ends them. Prints one line per figure
// with its target; exits with status 1 when a target is missed. Besides the
// total of each run of frames it gives their spread: the 99th percentile of
// |frame - nominal|, a frame being one put, delay and put. The cues are
// measured only when they reached a sound device: SDL's dummy driver and its
// disk driver (which writes what it plays to a file) both play at the pace of
// a sound card where there is none.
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

#include "platform/assets.h"
#include "platform/backend.h"
#include "graphics/console.h"
#include "base/exit.h"
#include "graphics/graphics.h"
#include "platform/screen.h"
#include "platform/sdl/window_backend.h"
#include "formats/wav_file.h"
#include "scratch/scratch_folder.h"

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

// Presses a key in the window after `after`, from another thread; first
// notes the process's CPU time at `idle_from` and `after`, into `cpu`.
std::thread press_key_later(std::chrono::milliseconds after, std::chrono::milliseconds idle_from = {},
                            double* cpu = nullptr) {
    return std::thread([after, idle_from, cpu] {
        const auto start = Clock::now();
        std::this_thread::sleep_until(start + idle_from);
        const double before = cpu_seconds();
        std::this_thread::sleep_until(start + after);
        if (cpu) *cpu = cpu_seconds() - before;
        const char* arguments[] = {"xdotool", "search", "--name", "^La Vorel$", "windowfocus",
                                   "--sync",  "key",    "space",  nullptr};
        pid_t pid = 0;
        if (posix_spawnp(&pid, "xdotool", nullptr, nullptr, const_cast<char* const*>(arguments), environ) == 0)
            waitpid(pid, nullptr, 0);
    });
}

// A 16-bit mono WAV of a quiet tone, `seconds` long, in `folder`.
std::filesystem::path write_tone(const scratch::Folder& folder, double seconds, std::uint32_t rate) {
    const auto path = folder / ("tone-" + std::to_string(rate) + ".wav");
    std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = i / 50 % 2 ? 300 : -300;
    const auto bytes = formats::mono_16_bit_wav(static_cast<int>(rate), samples);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

bool report(const char* what, double value, double limit, const char* unit) {
    const bool met = value <= limit;
    std::printf("%-44s %8.3f %s (target at most %.3f) %s\n", what, value, unit, limit, met ? "ok" : "MISSED");
    return met;
}

// Plays each cue and compares its wall time with its sound's length; false when one is off by more than 5 ms.
bool measure_cues(const platform::Backend& window) {
    const std::string driver = platform::sdl::audio_driver();
    std::printf("sound cues (SDL audio driver %s): wall time against the sound's length\n",
                driver.empty() ? "none" : driver.c_str());
    struct Cue {
        std::string name;
        std::filesystem::path file;
    };
    const scratch::Folder tones("window-pace", "");
    std::vector<Cue> cues = {{"1.5 s tone at 22050 Hz", write_tone(tones, 1.5, 22050)},
                             {"0.25 s tone at 44100 Hz", write_tone(tones, 0.25, 44100)}};
    for (const char* name : {"thunder.wav", "crash.wav", "bang.wav", "blub.wav"}) {
        if (const auto file = platform::find_data_file(name)) cues.push_back({name, *file});
    }
    bool all_met = true;
    double over_ms = 0, length_ms = 0;
    for (const Cue& cue : cues) {
        const auto format = formats::read_wav_format(cue.file);
        const double length =
            format ? static_cast<double>(format->data_bytes) / (format->rate * format->channels * format->bits / 8) : 0;
        const auto start = Clock::now();
        platform::backend().play_wav(cue.file, platform::screen());
        const double wall = seconds_since(start);
        if (!platform::sdl::last_cue_reached_device(window)) {
            std::printf("  %-28s not measured (no audio device)\n", cue.name.c_str());
            continue;
        }
        const double off_ms = (wall - length) * 1000;
        const bool met = off_ms >= -1 && off_ms <= 5;
        std::printf("  %-28s length %7.3f s, wall %7.3f s, %+6.1f ms (target 0 to +5 ms) %s\n", cue.name.c_str(),
                    length, wall, off_ms, met ? "ok" : "MISSED");
        all_met &= met;
        over_ms += off_ms;
        length_ms += length * 1000;
    }
    if (length_ms > 0) std::printf("  all cues: %+.1f ms over %.0f ms of sound\n", over_ms, length_ms);
    return all_met;
}

// CPU while a key wait is idle, from `idle_from` into it until the key comes at `key_at`, in % of one core.
double idle_key_wait_cpu(std::chrono::milliseconds idle_from, std::chrono::milliseconds key_at) {
    double cpu = 0;
    auto presser = press_key_later(key_at, idle_from, &cpu);
    getch();
    presser.join();
    return 100 * cpu / std::chrono::duration<double>(key_at - idle_from).count();
}

// The CPU of a key wait after the screen's words have been read aloud: the
// speech ends within the first seconds, then nothing should run.
bool measure_read_aloud_key_wait() {
    platform::sdl::WindowOptions options;
    options.read_aloud = true;
    auto window = platform::sdl::make_window_backend(options);
    if (!window) {
        std::fprintf(stderr, "window_pace: %s\n", window.reason().c_str());
        return false;
    }
    platform::install_backend(window->get());
    bool met = true;
    try {
        int driver = DETECT, mode = 0;
        initgraph(&driver, &mode, "");
        setcolor(WHITE);
        outtextxy(100, 200, "LA VOREL SAILED FROM LA ROCHELLE.");
        const double cpu = idle_key_wait_cpu(std::chrono::milliseconds(4000), std::chrono::milliseconds(6000));
        met = report("key wait after reading aloud, idle CPU (%)", cpu, 0.05, "%");
        closegraph();
    } catch (const base::ProgramExit& exit) {
        std::printf("the window was closed (status %d)\n", exit.status);
        met = false;
    }
    platform::install_backend(nullptr);
    return met;
}

}  // namespace

int main() {
    platform::add_default_data_folders();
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
        all_met &= measure_cues(**window);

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
        // The same idle stretch as with reading aloud, for the comparison.
        all_met &=
            report("key wait without reading aloud, idle CPU (%)",
                   idle_key_wait_cpu(std::chrono::milliseconds(1000), std::chrono::milliseconds(3000)), 0.05, "%");
        closegraph();
    } catch (const base::ProgramExit& exit) {
        std::printf("the window was closed (status %d)\n", exit.status);
        all_met = false;
    }
    platform::install_backend(nullptr);
    window->reset();
    all_met &= measure_read_aloud_key_wait();
    return all_met ? 0 : 1;
}
