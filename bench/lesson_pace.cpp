// Measures the lesson's pace in the real window: per scene, wall time against the nominal
// time of its delays, and CPU time against wall time, with the keys given from a script.
//
//     xvfb-run -a build/bin/bench_lesson_pace                # the whole lesson, every scene
//     xvfb-run -a build/bin/bench_lesson_pace show_griffon   # named routines on their own
//     xvfb-run -a build/bin/bench_lesson_pace --read-aloud show_griffon   # with each screen spoken
//
// Needs a display (Xvfb where there is none). The keys come from a script, not
// the keyboard, so key waits end at once: the figures are drawing, presenting,
// delays and sound cues. Sound cues are timed apart and not counted as drawing;
// the whole run is held against its nominal time, its delays and the length of
// the cues' sounds (SDL_AUDIODRIVER=dummy plays them at a sound card's pace).
// Exits with status 1 when a target is missed.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "lesson/lesson.h"
#include "platform/assets.h"
#include "platform/backend.h"
#include "base/exit.h"
#include "platform/headless/key_script.h"
#include "platform/sdl/window_backend.h"
#include "formats/wav_file.h"

namespace {

using Clock = std::chrono::steady_clock;

// The key file of a whole lesson with every answer right and the retake declined.
constexpr const char* whole_lesson_script = LAVOREL_SOURCE_DIR "/tests/lesson/scripts/all_right.keys";

// Enough keys for any scene without a trade: every wait takes any key.
constexpr const char* scene_keys = "                ";

// The scenes whose drawing may add at most 2% to their nominal time.
const char* const paced_scenes[] = {"show_griffon", "show_canoe_trip", "show_fort_defence"};
constexpr double drawing_share_limit = 2.0;
constexpr double cpu_share_limit = 5.0;
// The whole lesson against its delays and its cues' sounds, in %.
constexpr double whole_run_limit = 0.1;
// The frame lengths whose spread is reported, and its limit.
constexpr int spread_delays[] = {3, 20};
constexpr double spread_limit_ms = 1.0;

double cpu_ms() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

double ms_since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct SceneFigures {
    double nominal_ms = 0;    // the sum of its delays
    double cue_ms = 0;        // wall time inside sound cues
    double cue_sound_ms = 0;  // the length of the sounds of the cues that played
    double wall_ms = 0;
    double cpu_ms = 0;
};

// The window backend with keys from a script; it times each scene as the lesson records it.
class PacedWindow final : public platform::Backend {
public:
    PacedWindow(std::unique_ptr<platform::Backend> window, std::vector<int> keys)
        : window_(std::move(window)), keys_(std::move(keys)) {}

    void present(platform::Screen& screen) override { window_->present(screen); }
    // Scripted keys never reach the window, so speech goes on until the next screen or cue.
    void show_words(std::string_view words) override { window_->show_words(words); }
    void delay(int ms, platform::Screen& screen) override {
        window_->delay(ms, screen);
        const auto now = Clock::now();
        if (last_delay_ms_ == ms && last_delay_end_) {
            frame_off_[ms].push_back(
                std::abs(std::chrono::duration<double, std::milli>(now - *last_delay_end_).count() - ms));
        }
        last_delay_ms_ = ms;
        last_delay_end_ = now;
    }
    int get_key(platform::Screen& screen) override {
        last_delay_end_.reset();
        window_->present(screen);
        if (next_key_ == keys_.size()) base::leave_program(3);
        return keys_[next_key_++];
    }
    void play_wav(const std::filesystem::path& file, platform::Screen& screen) override {
        last_delay_end_.reset();
        const auto start = Clock::now();
        window_->play_wav(file, screen);
        if (!current_) return;
        current_->cue_ms += ms_since(start);
        const auto format = formats::read_wav_format(file);
        if (format && platform::sdl::last_cue_reached_device(*window_))
            current_->cue_sound_ms +=
                1000.0 * static_cast<double>(format->data_bytes) / (format->rate * format->channels * format->bits / 8);
    }
    std::int64_t now_ms() const override { return window_->now_ms(); }
    void record(std::string_view event) override {
        if (event.starts_with("scene ")) {
            last_delay_end_.reset();
            close_scene();
            std::string name(event.substr(6, event.find(' ', 6) - 6));
            if (!figures_.contains(name)) order_.push_back(name);
            current_ = &figures_[name];
            scene_start_ = Clock::now();
            scene_cpu_ = cpu_ms();
        } else if (event.starts_with("delay ") && current_) {
            current_->nominal_ms += std::stod(std::string(event.substr(6)));
        } else if (event.starts_with("exit ")) {
            close_scene();
        }
    }

    const std::vector<std::string>& order() const { return order_; }
    const std::map<std::string, SceneFigures>& figures() const { return figures_; }
    // |frame - nominal| in ms of every frame counted, by delay.
    const std::map<int, std::vector<double>>& frame_off() const { return frame_off_; }

private:
    void close_scene() {
        if (!current_) return;
        current_->wall_ms += ms_since(scene_start_);
        current_->cpu_ms += cpu_ms() - scene_cpu_;
        current_ = nullptr;
    }

    std::unique_ptr<platform::Backend> window_;
    std::vector<int> keys_;
    std::size_t next_key_ = 0;
    std::map<std::string, SceneFigures> figures_;
    std::vector<std::string> order_;
    SceneFigures* current_ = nullptr;
    std::map<int, std::vector<double>> frame_off_;
    int last_delay_ms_ = -1;
    std::optional<Clock::time_point> last_delay_end_;
    Clock::time_point scene_start_;
    double scene_cpu_ = 0;
};

// Prints one scene's figures; false when a paced scene's drawing passed its limit.
bool report(const std::string& name, const SceneFigures& f) {
    const double drawing = f.wall_ms - f.nominal_ms - f.cue_ms;
    const double share = f.nominal_ms > 0 ? 100 * drawing / f.nominal_ms : 0;
    bool paced = false;
    for (const char* scene : paced_scenes) paced |= name == scene;
    const bool met = !paced || share <= drawing_share_limit;
    std::printf("%-26s %9.0f %8.0f %+6.0f %9.0f %8.1f %+8.2f%% %6.2f%%%s\n", name.c_str(), f.nominal_ms, f.cue_ms,
                f.cue_ms - f.cue_sound_ms, f.wall_ms, drawing, share, f.wall_ms > 0 ? 100 * f.cpu_ms / f.wall_ms : 0,
                paced ? (met ? "  ok (at most +2%)" : "  MISSED (at most +2%)") : "");
    return met;
}

double percentile_99(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const auto rank = static_cast<std::size_t>(std::ceil(0.99 * static_cast<double>(values.size())));
    return values[std::max<std::size_t>(rank, 1) - 1];
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<Routine> routines;
    platform::sdl::WindowOptions options;
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--read-aloud") {
            options.read_aloud = true;
            continue;
        }
        const Routine routine = find_routine(argv[i]);
        if (!routine) {
            std::fprintf(stderr, "lesson_pace: unknown scene %s\n", argv[i]);
            return 2;
        }
        routines.push_back(routine);
    }
    platform::add_default_data_folders();

    bool all_met = true;
    SceneFigures total;
    std::map<int, std::vector<double>> frame_off;
    auto run = [&](Routine routine) {
        auto window = platform::sdl::make_window_backend(options);
        if (!window) {
            std::fprintf(stderr, "lesson_pace: %s\n", window.reason().c_str());
            return false;
        }
        const auto keys = routine ? platform::headless::parse_key_script(scene_keys)
                                  : platform::headless::read_key_file(whole_lesson_script);
        if (!keys) {
            std::fprintf(stderr, "lesson_pace: %s\n", keys.reason().c_str());
            return false;
        }
        PacedWindow paced(std::move(*window), *keys);
        platform::install_backend(&paced);
        const auto start = Clock::now();
        const double cpu_start = cpu_ms();
        const int status = routine ? run_single_routine(routine) : run_whole_lesson();
        const double wall = ms_since(start), cpu = cpu_ms() - cpu_start;
        platform::install_backend(nullptr);
        if (status != 0) {
            std::fprintf(stderr, "lesson_pace: the run ended with status %d\n", status);
            return false;
        }
        for (const auto& name : paced.order()) {
            all_met &= report(name, paced.figures().at(name));
            total.nominal_ms += paced.figures().at(name).nominal_ms;
            total.cue_ms += paced.figures().at(name).cue_ms;
            total.cue_sound_ms += paced.figures().at(name).cue_sound_ms;
        }
        for (const auto& [ms, off] : paced.frame_off()) {
            frame_off[ms].insert(frame_off[ms].end(), off.begin(), off.end());
        }
        total.wall_ms += wall;
        total.cpu_ms += cpu;
        return true;
    };

    std::printf("%-26s %9s %8s %6s %9s %8s %9s %7s\n", "scene", "nominal", "cues", "cues", "wall", "drawing", "added",
                "CPU");
    std::printf("%-26s %9s %8s %6s %9s %8s %9s %7s\n", "", "ms", "ms", "over", "ms", "ms", "", "of wall");
    if (routines.empty()) {
        if (!run(nullptr)) return 1;
    } else {
        for (const Routine routine : routines)
            if (!run(routine)) return 1;
    }
    const double cpu_share = 100 * total.cpu_ms / total.wall_ms;
    std::printf("%-26s %9.0f %8.0f %+6.0f %9.0f %8.1f %+8.2f%% %6.2f%%\n", "all", total.nominal_ms, total.cue_ms,
                total.cue_ms - total.cue_sound_ms, total.wall_ms, total.wall_ms - total.nominal_ms - total.cue_ms,
                100 * (total.wall_ms - total.nominal_ms - total.cue_ms) / total.nominal_ms, cpu_share);
    // The whole run against what it should take: its delays and its cues' sounds.
    const double nominal = total.nominal_ms + total.cue_sound_ms;
    const double over = 100 * (total.wall_ms - nominal) / nominal;
    const bool whole_met = !routines.empty() || over <= whole_run_limit;
    std::printf("whole run: wall %.3f s against nominal %.3f s (delays %.3f s, cues' sound %.3f s): %+.3f%%%s\n",
                total.wall_ms / 1000, nominal / 1000, total.nominal_ms / 1000, total.cue_sound_ms / 1000, over,
                routines.empty() ? (whole_met ? " (target at most +0.1%) ok" : " (target at most +0.1%) MISSED") : "");
    all_met &= whole_met;
    for (const int ms : spread_delays) {
        const auto found = frame_off.find(ms);
        if (found == frame_off.end() || found->second.empty()) {
            std::printf("delay(%d) frames: none in these scenes\n", ms);
            continue;
        }
        const double spread = percentile_99(found->second);
        const bool met = spread <= spread_limit_ms;
        std::printf("delay(%d) frames: %zu, 99th percentile of |frame - %d ms| %.3f ms (target at most %.0f ms) %s\n",
                    ms, found->second.size(), ms, spread, spread_limit_ms, met ? "ok" : "MISSED");
        all_met &= met;
    }
    const bool cpu_met = cpu_share <= cpu_share_limit;
    std::printf("CPU over wall time: %.2f%% (target at most %.0f%%) %s\n", cpu_share, cpu_share_limit,
                cpu_met ? "ok" : "MISSED");
    return all_met && cpu_met ? 0 : 1;
}
