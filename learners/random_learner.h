// Random learners: a backend that types seeded random keys into the whole lesson and checks its counts at every wait.
//
// Not test code: the benchmark (bench/random_learners.cpp) drives the lesson with these learners,
// and the property test (tests/reliability) with the same ones, learner n for learner n.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <utility>

#include "activities/activities.h"
#include "lesson/lesson.h"
#include "platform/backend.h"
#include "base/exit.h"
#include "quiz/quiz.h"

namespace random_learner {

// The keys of one learner: how many at most, and how often ESC comes.
struct Profile {
    std::uint32_t seed = 0;
    int key_budget = 0;
    double esc_chance = 0;
};

// A learner's profile for run number `run`: budgets and ESC rates vary so
// that runs end in every way and many reach the end of the lesson.
inline Profile profile_for(std::uint32_t run) {
    constexpr std::array budgets = {40, 400, 3000, 20000};
    constexpr std::array esc_chances = {0.0, 0.0005, 0.005, 0.05};
    return Profile{run * 2654435761u + 12345u, budgets[run % budgets.size()],
                   esc_chances[run / budgets.size() % esc_chances.size()]};
}

// What a count went out of its range, at the first wait where it did; empty while all hold.
inline std::string counts_out_of_range() {
    auto within = [](int value, int low, int high) { return value >= low && value <= high; };
    if (!within(pelt_total, 0, 120)) return "pelt_total " + std::to_string(pelt_total);
    for (int i = 0; i < 6; ++i) {
        if (!within(item_counts[i], 0, 20))
            return "item_counts[" + std::to_string(i) + "] " + std::to_string(item_counts[i]);
    }
    if (!within(question_index, 0, 15)) return "question_index " + std::to_string(question_index);
    if (!within(correct_count, 0, 15)) return "correct_count " + std::to_string(correct_count);
    if (!within(tried_count, 0, 15)) return "tried_count " + std::to_string(tried_count);
    if (correct_count > tried_count) return "correct_count above tried_count";
    return {};
}

// Keys from a seeded generator: printable characters, ENTER, BACKSPACE, TAB,
// ESC, codes above 127, function and cursor keys (0 and a scan code), and
// floods of one key hundreds or thousands long. A virtual clock like the
// headless runner's; the key budget used up ends the run with status 3.
class Backend final : public platform::Backend {
public:
    explicit Backend(const Profile& profile) : profile_(profile), random_(profile.seed) {}

    void present(platform::Screen&) override {}
    void delay(int ms, platform::Screen&) override {
        if (ms > 0) clock_ms_ += ms;
    }
    void play_wav(const std::filesystem::path&, platform::Screen&) override {}
    std::int64_t now_ms() const override { return clock_ms_; }

    int get_key(platform::Screen&) override {
        if (fault_.empty()) fault_ = counts_out_of_range();
        if (keys_used_ >= profile_.key_budget) base::leave_program(3);
        ++keys_used_;
        return next_key();
    }

    int keys_used() const { return keys_used_; }
    // The first count seen out of range at a wait; empty if none was.
    const std::string& fault() const { return fault_; }

private:
    int next_key() {
        if (pending_scan_) return std::exchange(pending_scan_, 0);
        if (flood_left_ > 0) {
            --flood_left_;
            return flood_key_;
        }
        const double roll = std::uniform_real_distribution<double>(0, 1)(random_);
        if (roll < profile_.esc_chance) return 27;
        const int kind = pick(1000);
        if (kind < 620) return ' ' + pick(95);   // printable
        if (kind < 720) return 13;               // ENTER
        if (kind < 780) return 8;                // BACKSPACE
        if (kind < 800) return 9;                // TAB
        if (kind < 830) return 128 + pick(128);  // a character beyond ASCII
        if (kind < 850) return pick(32);         // another control code
        if (kind < 995) {
            constexpr std::array scans = {59, 60, 61, 62, 63, 64, 65, 66, 67, 68,
                                          71, 72, 73, 75, 77, 79, 80, 81, 82, 83};
            pending_scan_ = scans[pick(scans.size())];
            return 0;
        }
        constexpr std::array<int, 7> flood_keys = {' ', 'a', 'x', '9', 'Y', 13, 8};
        flood_key_ = flood_keys[pick(flood_keys.size())];
        flood_left_ = 100 + pick(3000);
        return flood_key_;
    }

    int pick(std::size_t count) {
        return static_cast<int>(std::uniform_int_distribution<std::size_t>(0, count - 1)(random_));
    }

    Profile profile_;
    std::mt19937 random_;
    std::int64_t clock_ms_ = 0;
    int keys_used_ = 0;
    int pending_scan_ = 0;
    int flood_key_ = 0;
    int flood_left_ = 0;
    std::string fault_;
};

// One whole lesson for a learner; the exit status, the keys it took and any count out of range.
struct Outcome {
    int status = -1;
    int keys_used = 0;
    std::string fault;
};

inline Outcome run(const Profile& profile) {
    Backend learner(profile);
    platform::Backend* previous = &platform::backend();
    platform::install_backend(&learner);
    Outcome outcome;
    outcome.status = run_whole_lesson();
    platform::install_backend(previous);
    outcome.keys_used = learner.keys_used();
    outcome.fault = learner.fault();
    if (outcome.fault.empty()) outcome.fault = counts_out_of_range();
    return outcome;
}

}  // namespace random_learner
