// Random learners at scale: 10,000 whole lessons typed by seeded random keys; how each ended, its time and peak memory.
//
// The same learners as the property test in tests/reliability (learner n is
// the test's learner n), many more of them. Every run must end with status
// 0, 1 or 3 with its counts in range; the counters say how many did not.
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <map>

#include <benchmark/benchmark.h>

#include "platform/assets.h"
#include "platform/screen.h"
#include "tests/support/heap_count.h"
#include "tests/support/random_learner.h"

namespace {

constexpr int learners = 10000;

void whole_lesson_random_learner(benchmark::State& state) {
    platform::add_default_data_folders();
    std::map<int, int> statuses;
    int count_faults = 0;
    int bad_pixels = 0;
    long long keys = 0;
    std::size_t peak_heap = 0;
    std::uint32_t run = 0;
    for (auto _ : state) {
        heap_count::restart_peak();
        const std::size_t before = heap_count::live_bytes;
        const auto outcome = random_learner::run(random_learner::profile_for(run++));
        peak_heap = std::max(peak_heap, heap_count::peak_bytes - before);
        ++statuses[outcome.status];
        keys += outcome.keys_used;
        if (!outcome.fault.empty()) {
            ++count_faults;
            std::fprintf(stderr, "learner %u: %s\n", run - 1, outcome.fault.c_str());
        }
        const auto& pixels = platform::screen().pixels;
        bad_pixels += std::any_of(pixels.begin(), pixels.end(), [](std::uint8_t c) { return c >= 16; });
    }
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
    if (heap_count::heap_counting) state.counters["peak_heap_KiB"] = static_cast<double>(peak_heap) / 1024;
    state.counters["max_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024;
    std::fprintf(stderr,
                 "%u learners: %d ended (0), %d left with ESC (1), %d ran out of keys (3), %d other; "
                 "%d with a count out of range, %d with a bad screen; %.0f keys a run; heap peak of one "
                 "run %zu KiB; process peak resident %ld KiB\n",
                 run, statuses[0], statuses[1], statuses[3], other, count_faults, bad_pixels,
                 static_cast<double>(keys) / std::max<std::uint32_t>(run, 1), peak_heap / 1024, usage.ru_maxrss);
    if (other || count_faults || bad_pixels) state.SkipWithError("a learner's run misbehaved (see above)");
}
BENCHMARK(whole_lesson_random_learner)->Iterations(learners)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
