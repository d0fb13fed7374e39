// Out of memory at any allocation of a whole lesson: the n-th allocation fails, for n over the whole run.
//
// Each run plays the whole lesson headless, in this process, with operator new
// failing at one allocation (transient), or at it and every one after
// (persistent, as when memory has really run out). Every run must end by the
// out-of-heap path with status 12; none may end the process. The sweep takes
// every allocation of the start and an even spread over the rest;
// LAVOREL_ALLOCATION_SWEEP=every takes every one (slow).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "lesson/lesson.h"
#include "platform/assets.h"
#include "graphics/graphics.h"
#include "tests/support/scripted_backend.h"
#include "platform/screen.h"
#include "tests/support/heap.h"
#include "tests/support/lesson_harness.h"

namespace {

struct LessonRun {
    int status = -1;
    long allocations = 0;  // counted while armed
    long failures = 0;
    std::vector<std::string> events;
    std::string said;          // standard error
    bool text_screen = false;  // white on black, with the two lines at the top
};

// Which allocation is failing, for a run that ends the process after all.
long failing_at = 0;
bool failing_persistent = false;

void report_and_abort() {
    // Standard error may be captured: the news goes to standard output.
    std::printf("\nthe program ended itself with allocation %ld failing (%s)\n", failing_at,
                failing_persistent ? "and every one after" : "alone");
    std::fflush(stdout);
    std::abort();
}

LessonRun run_lesson_failing(long at, bool persistent) {
    failing_at = at;
    failing_persistent = persistent;
    LessonRun run;
    test_support::Session session(lesson_test::whole_lesson_keys());
    testing::internal::CaptureStderr();
    test_heap::fail_from(at, persistent);
    run.status = run_whole_lesson();
    test_heap::stop_failing();
    run.said = testing::internal::GetCapturedStderr();
    run.allocations = test_heap::allocations_numbered();
    run.failures = test_heap::failures();
    run.events = session.events();
    const auto& screen = session.screen();
    const bool two_colours = std::all_of(screen.pixels.begin(), screen.pixels.end(),
                                         [](std::uint8_t c) { return c == BLACK || c == WHITE; });
    const long top_white = std::count(screen.pixels.begin(), screen.pixels.begin() + 640 * 32, WHITE);
    run.text_screen = two_colours && top_white > 100 && screen.palette == platform::default_palette;
    return run;
}

std::string event_of(const std::string& line) { return line.substr(line.find(' ') + 1); }

constexpr std::string_view two_lines = "ShowBGI> Out of heap space.\nShowBGI> Press any key to abort";

class AllocationSweep : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        platform::add_data_folder(LAVOREL_BINARY_DIR "/bin/data");
        std::set_terminate(report_and_abort);
        // The first run also makes what is kept from run to run; the second counts what every run makes.
        for (int run = 0; run < 2; ++run) {
            const LessonRun clean = run_lesson_failing(0, false);
            ASSERT_EQ(clean.status, 0) << clean.said;
            total_ = clean.allocations;
        }
        std::printf("a whole lesson makes %ld allocations\n", total_);
    }

    // Every allocation of the start, an even spread over the rest, and the last.
    static std::vector<long> points() {
        std::vector<long> at;
        const char* sweep = std::getenv("LAVOREL_ALLOCATION_SWEEP");
        const bool every = sweep && std::string(sweep) == "every";
#ifdef __SANITIZE_ADDRESS__
        constexpr long spread = 120;
#else
        constexpr long spread = 400;
#endif
        const long start = std::min<long>(total_, 100);
        for (long n = 1; n <= start; ++n) at.push_back(n);
        const long step = every ? 1 : std::max<long>(1, (total_ - start) / spread);
        for (long n = start + step; n < total_; n += step) at.push_back(n);
        if (total_ > start) at.push_back(total_);
        return at;
    }

    static inline long total_ = 0;
};

TEST_F(AllocationSweep, EachOneFailingAloneEndsByTheOutOfHeapPathWith12) {
    ASSERT_GT(total_, 0);
    for (const long at : points()) {
        const LessonRun run = run_lesson_failing(at, false);
        SCOPED_TRACE("allocation " + std::to_string(at) + " of " + std::to_string(total_) + " failing");
        ASSERT_EQ(run.failures, 1);
        ASSERT_EQ(run.status, 12) << run.said;
        // Graphics closed, the two lines, one key, the status: nothing after the failure.
        ASSERT_GE(run.events.size(), 5u);
        const auto end = run.events.end();
        EXPECT_EQ(event_of(end[-5]), "graphics close");
        EXPECT_EQ(event_of(end[-4]), "accepts any");
        EXPECT_EQ(event_of(end[-3]), "wait key");
        EXPECT_EQ(event_of(end[-2]).rfind("key ", 0), 0u) << end[-2];
        EXPECT_EQ(event_of(end[-1]), "exit 12");
        EXPECT_TRUE(run.said.ends_with(two_lines)) << run.said;
        EXPECT_TRUE(run.text_screen);
        if (HasFailure()) break;
    }
}

TEST_F(AllocationSweep, AllFailingFromAnyOneOnStillEndsWith12AndTheTwoLines) {
    ASSERT_GT(total_, 0);
    for (const long at : points()) {
        const LessonRun run = run_lesson_failing(at, true);
        SCOPED_TRACE("allocations " + std::to_string(at) + " to the end failing (of " + std::to_string(total_) + ")");
        ASSERT_GE(run.failures, 1);
        ASSERT_EQ(run.status, 12) << run.said;
        EXPECT_NE(run.said.find(two_lines), std::string::npos) << run.said;
        EXPECT_TRUE(run.text_screen);
        if (HasFailure()) break;
    }
}

}  // namespace
