// An exception the lesson does not expect: one line naming where it came from, status 70, the run recorded to its end.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "lesson/lesson.h"
#include "platform/backend.h"
#include "tests/support/scripted_backend.h"
#include "scenes/first_expedition/first_expedition.h"

namespace {

TEST(InternalError, EndsTheRunWithOneLineAndStatus70) {
    const struct {
        const char* what;
        int (*run)();
        const char* line;
    } cases[] = {
        {"the whole lesson", [] { return run_whole_lesson(); },
         "internal error in title_screen: the key queue is broken\n"},
        {"one scene", [] { return run_single_routine(show_griffon); },
         "internal error in show_griffon: the key queue is broken\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A key wait that fails as no backend's should.
        test_support::ScriptedBackend backend;
        backend.on_key_wait = [](const platform::Screen&) { throw std::logic_error("the key queue is broken"); };
        const test_support::InstalledBackend installed(backend);
        testing::internal::CaptureStderr();
        const int status = c.run();
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, 70);
        EXPECT_EQ(said, c.line);
        const auto events = backend.find_events();
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.back(), "exit 70");
    }
}

}  // namespace
