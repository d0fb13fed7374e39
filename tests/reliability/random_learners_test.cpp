// Random learners: hundreds of whole lessons typed by seeded random keys end as a run may end, counts and memory in bounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>

#include "frame/image_block.h"
#include "platform/assets.h"
#include "platform/screen.h"
#include "tests/support/heap.h"
#include "learners/random_learner.h"

namespace {

constexpr int runs = 300;
// The most the heap may hold at once during a run: the lesson keeps a few
// sprites and one picture band of under 64 KiB; its screen is not on the heap.
constexpr std::size_t heap_bound = 1 << 20;

class RandomLearners : public ::testing::Test {
protected:
    static void SetUpTestSuite() { platform::add_data_folder(LAVOREL_BINARY_DIR "/bin/data"); }
};

TEST_F(RandomLearners, EveryRunEndsAsARunMayWithCountsAndMemoryInBounds) {
    std::map<int, int> statuses;
    std::size_t peak = 0;
    for (std::uint32_t run = 0; run < runs; ++run) {
        const auto profile = random_learner::profile_for(run);
        SCOPED_TRACE("learner " + std::to_string(run) + ", seed " + std::to_string(profile.seed));
        test_heap::restart_peak();
        const std::size_t before = test_heap::live_bytes();
        const auto outcome = random_learner::run(profile);
        peak = std::max(peak, test_heap::peak_bytes() - before);

        ++statuses[outcome.status];
        EXPECT_TRUE(outcome.status == 0 || outcome.status == 1 || outcome.status == 3) << outcome.status;
        EXPECT_EQ(outcome.fault, "");
        // Every pixel is a colour number the palette has, every palette entry a 6-bit hardware value.
        const auto& pixels = platform::screen().pixels;
        EXPECT_TRUE(std::all_of(pixels.begin(), pixels.end(), [](std::uint8_t c) { return c < 16; }));
        const auto& palette = platform::screen().palette;
        EXPECT_TRUE(std::all_of(palette.begin(), palette.end(), [](std::uint8_t v) { return v < 64; }));
        ASSERT_LE(test_heap::peak_bytes() - before, heap_bound);
        if (HasFailure()) break;
    }
    // The runs must reach every kind of end, or the test proves little.
    EXPECT_GT(statuses[0], runs / 50);
    EXPECT_GT(statuses[1], runs / 50);
    EXPECT_GT(statuses[3], runs / 50);
    std::printf("%d learners: %d ended, %d left with ESC, %d ran out of keys; heap peak %zu KiB\n", runs, statuses[0],
                statuses[1], statuses[3], peak / 1024);
}

}  // namespace
