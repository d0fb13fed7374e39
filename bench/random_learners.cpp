// Random learners at scale: 10,000 whole lessons typed by seeded random keys; how each ended, its time and peak memory.
//
// The same learners as the property test in tests/reliability (learner n is
// the test's learner n), many more of them. Every run must end with status
// 0, 1 or 3 with its counts in range; the counters say how many did not.
// Memory is what the process's own figures say (/proc/self/status): what each
// run added to the resident size, each run starting with the allocator's free
// memory given back (the first run's figure apart: it also brings in the
// code and data the lesson touches first), and the peak resident size of the
// whole process; and what the allocator holds after the last run against
// after the first (mallinfo2), which a leak would grow.
#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>

#include <benchmark/benchmark.h>

#include "platform/assets.h"
#include "platform/screen.h"
#include "learners/random_learner.h"

namespace {

constexpr int learners = 10000;

// A field of /proc/self/status in KiB ("VmRSS", "VmHWM"); -1 where there is none.
long status_kib(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
    }
    return -1;
}

// Starts the peak resident size (VmHWM) again from the size now; false where Linux does not let it.
bool restart_resident_peak() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return static_cast<bool>(clear);
}

// The bytes the allocator has handed out and not had back.
long heap_in_use_kib() {
    const auto info = mallinfo2();
    return static_cast<long>((info.uordblks + info.hblkhd) / 1024);
}

void whole_lesson_random_learner(benchmark::State& state) {
    platform::add_default_data_folders();
    std::map<int, int> statuses;
    int count_faults = 0;
    int bad_pixels = 0;
    long long keys = 0;
    long first_growth = 0;  // KiB
    long run_growth = 0;    // the most of any run after the first
    bool growth_measured = true;
    long heap_after_first = 0;  // KiB
    std::uint32_t run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        malloc_trim(0);
        growth_measured = restart_resident_peak() && growth_measured;
        const long before = status_kib("VmRSS");
        state.ResumeTiming();
        const auto outcome = random_learner::run(random_learner::profile_for(run++));
        state.PauseTiming();
        const long growth = status_kib("VmHWM") - before;
        if (run == 1) {
            first_growth = growth;
            heap_after_first = heap_in_use_kib();
        } else {
            run_growth = std::max(run_growth, growth);
        }
        state.ResumeTiming();
        ++statuses[outcome.status];
        keys += outcome.keys_used;
        if (!outcome.fault.empty()) {
            ++count_faults;
            std::fprintf(stderr, "learner %u: %s\n", run - 1, outcome.fault.c_str());
        }
        const auto& pixels = platform::screen().pixels;
        bad_pixels += std::any_of(pixels.begin(), pixels.end(), [](std::uint8_t c) { return c >= 16; });
    }
    const long heap_growth = heap_in_use_kib() - heap_after_first;
    const int other = static_cast<int>(run) - statuses[0] - statuses[1] - statuses[3];
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["ended"] = statuses[0];
    state.counters["esc"] = statuses[1];
    state.counters["out_of_keys"] = statuses[3];
    state.counters["other_status"] = other;
    state.counters["count_faults"] = count_faults;
    state.counters["bad_screens"] = bad_pixels;
    state.counters["keys_per_run"] = static_cast<double>(keys) / std::max<std::uint32_t>(run, 1);
    if (growth_measured) {
        state.counters["first_run_growth_KiB"] = static_cast<double>(first_growth);
        state.counters["run_growth_KiB"] = static_cast<double>(run_growth);
    }
    state.counters["heap_growth_KiB"] = static_cast<double>(heap_growth);
    state.counters["max_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024;
    std::fprintf(stderr,
                 "%u learners: %d ended (0), %d left with ESC (1), %d ran out of keys (3), %d other; "
                 "%d with a count out of range, %d with a bad screen; %.0f keys a run; added to the "
                 "resident size by the first run %ld KiB, by any later run at most %ld KiB%s; heap in use after the "
                 "last run %+ld KiB against after the "
                 "first; process peak resident %ld KiB\n",
                 run, statuses[0], statuses[1], statuses[3], other, count_faults, bad_pixels,
                 static_cast<double>(keys) / std::max<std::uint32_t>(run, 1), first_growth, run_growth,
                 growth_measured ? "" : " (not measured: /proc/self/clear_refs refused)", heap_growth, usage.ru_maxrss);
    if (other || count_faults || bad_pixels) state.SkipWithError("a learner's run misbehaved (see above)");
}
BENCHMARK(whole_lesson_random_learner)->Iterations(learners)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
