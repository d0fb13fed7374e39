// An exception the lesson does not expect: one line naming where it came from, status 70, the run recorded to its end.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "lesson/lesson.h"
#include "platform/backend.h"
#include "scenes/first_expedition/first_expedition.h"

namespace {

// A backend whose key wait fails as no backend should.
class FaultyBackend final : public platform::Backend {
public:
    void present(platform::Screen&) override {}
    void delay(int, platform::Screen&) override {}
    // Thrown at the first key wait of either run, so it unwinds out of whichever routine is
    // waiting.
    int get_key(platform::Screen&) override { throw std::logic_error("the key queue is broken"); }
    void play_wav(const std::filesystem::path&, platform::Screen&) override {}
    std::int64_t now_ms() const override { return 0; }
    // Copied into a string, since a string_view does not own its text and the test reads the
    // events after the run.
    void record(std::string_view event) override { events.emplace_back(event); }

    std::vector<std::string> events;
};

TEST(InternalError, EndsTheRunWithOneLineAndStatus70) {
    const struct {
        const char* what;
        // The lambdas capture nothing, so they convert to plain function pointers, called once
        // backend and capture are in place.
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
        FaultyBackend backend;
        platform::install_backend(&backend);
        testing::internal::CaptureStderr();
        const int status = c.run();
        const std::string said = testing::internal::GetCapturedStderr();
        // The backend is a local of this loop pass, so its pointer is withdrawn before the ASSERT
        // below can return early.
        platform::install_backend(nullptr);
        EXPECT_EQ(status, 70);
        EXPECT_EQ(said, c.line);
        // back() on an empty vector is undefined, so an empty record ends the test here.
        ASSERT_FALSE(backend.events.empty());
        EXPECT_EQ(backend.events.back(), "exit 70");
    }
}

}  // namespace
