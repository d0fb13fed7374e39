// The window's faults in the real lesson: closed in each kind of wait, sounds that cannot play, 10,000 keys queued at once.
//
// The lesson's own routines run on the window backend under the window
// tests' private X server (tests/support/x_display.h). The backend's waits on
// their own, and the program with no display at all, are tested in tests/sdl.
#include <SDL.h>
#include <malloc.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "activities/activities.h"
#include "frame/title.h"
#include "lesson/lesson.h"
#include "platform/assets.h"
#include "platform/backend.h"
#include "platform/sdl/window_backend.h"
#include "quiz/quiz.h"
#include "scenes/first_expedition/first_expedition.h"
#include "scenes/second_expedition/second_expedition.h"
#include "tests/reliability/program_run.h"
#include "tests/support/files.h"
#include "tests/support/scoped_env.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/x_display.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

double ms_between(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Sets an environment variable for one scope, or removes it with nullptr.
class ScopedEnv : public test_support::ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value)
        : test_support::ScopedEnv(name, value ? std::optional<std::string>(value) : std::nullopt) {}
};

// The moment of a run at which the window is closed.
enum class Moment { never, animation, sound_cue, key_wait, line_entry };

// The window backend with keys of its own (a space for every key wait),
// asking the window manager to close the window at one moment of the lesson
// and then letting the window's wait see the close.
class CloseAt final : public platform::Backend {
public:
    CloseAt(platform::Backend& window, unsigned long x_window, Moment moment)
        : window_(window), x_window_(x_window), moment_(moment) {}

    void present(platform::Screen& screen) override { window_.present(screen); }
    void delay(int ms, platform::Screen& screen) override {
        // Well into an animation: the tenth paced frame.
        if (moment_ == Moment::animation && ms > 0 && ++delays_ == 10) close_now();
        window_.delay(ms, screen);
    }
    int get_key(platform::Screen& screen) override {
        if (moment_ == Moment::key_wait || (moment_ == Moment::line_entry && in_line_)) {
            close_now();
            return window_.get_key(screen);
        }
        window_.delay(0, screen);
        return ' ';
    }
    void play_wav(const std::filesystem::path& file, platform::Screen& screen) override {
        // Into the cue, not before it: bang.wav plays for most of a second.
        if (moment_ == Moment::sound_cue && !close_later_) {
            close_later_ = std::make_unique<test_support::CloseLater>(x_window_, 150ms);
        }
        const auto start = Clock::now();
        window_.play_wav(file, screen);
        longest_cue_ms_ = std::max(longest_cue_ms_, ms_between(start, Clock::now()));
        ++cues_;
    }
    std::int64_t now_ms() const override { return window_.now_ms(); }
    void record(std::string_view event) override {
        if (event == "wait line") in_line_ = true;
    }

    std::optional<Clock::time_point> closed_at() const {
        if (close_later_ && close_later_->sent() != Clock::time_point{}) return close_later_->sent();
        return closed_at_;
    }
    int cues() const { return cues_; }
    double longest_cue_ms() const { return longest_cue_ms_; }

private:
    void close_now() {
        if (closed_at_) return;
        test_support::ask_window_to_close(x_window_);
        closed_at_ = Clock::now();
    }

    platform::Backend& window_;
    unsigned long x_window_;
    Moment moment_;
    int delays_ = 0;
    bool in_line_ = false;
    std::optional<Clock::time_point> closed_at_;
    std::unique_ptr<test_support::CloseLater> close_later_;
    int cues_ = 0;
    double longest_cue_ms_ = 0;
};

class WindowFaults : public ::testing::Test {
protected:
    static void SetUpTestSuite() { platform::add_data_folder(LAVOREL_BINARY_DIR "/bin/data"); }
    void SetUp() override { REQUIRE_X_SERVER(); }
    void TearDown() override { platform::install_backend(nullptr); }

    std::unique_ptr<platform::Backend> open_window() {
        auto window = platform::sdl::make_window_backend();
        EXPECT_TRUE(window) << window.reason();
        return window ? std::move(*window) : nullptr;
    }
};

TEST_F(WindowFaults, ClosedInAnyWaitTheLessonEndsAtOnceWithStatus1) {
    const struct {
        const char* what;
        Moment moment;
        Routine routine;
    } cases[] = {
        {"an animation", Moment::animation, show_atlantic_crossing},
        {"a sound cue", Moment::sound_cue, show_hunting},
        {"a key wait", Moment::key_wait, title_screen},
        {"a line entry", Moment::line_entry, show_trading_intro},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto window = open_window();
        ASSERT_TRUE(window);
        const unsigned long x_window = test_support::find_lesson_window();
        ASSERT_NE(x_window, 0u);
        CloseAt backend(*window, x_window, c.moment);
        platform::install_backend(&backend);
        // Should the close never be seen, the watchdog ends the wait with a late close.
        test_support::CloseLater watchdog(x_window, test_support::window_patience);
        const int status = run_single_routine(c.routine);
        const auto lesson_ended = Clock::now();
        platform::install_backend(nullptr);
        window.reset();  // what the program does after the lesson: SDL shut down
        const auto program_ended = Clock::now();

        EXPECT_EQ(status, 1);
        ASSERT_TRUE(backend.closed_at()) << "the moment never came";
        const double lesson_ms = ms_between(*backend.closed_at(), lesson_ended);
        const double program_ms = ms_between(*backend.closed_at(), program_ended);
        // Ended by that close, not the watchdog's: how soon is measured, not bounded (a loaded
        // machine can take any time).
        EXPECT_EQ(watchdog.sent(), Clock::time_point()) << "the lesson ended only at the watchdog's close";
        std::printf("closed in %s: lesson ended %.1f ms after the close, program %.1f ms\n", c.what, lesson_ms,
                    program_ms);
    }
}

TEST_F(WindowFaults, TheProgramClosedAtItsFirstKeyWaitEndsWithStatus1) {
    const test_support::ScratchFolder scratch("window-faults");
    const auto& folder = scratch.path();
    // With the leak checker, libdbus's tables, which SDL leaves to the end of the
    // process, would change the exit status: the window's one known exception.
    const auto suppressions = folder / "leaks.txt";
    std::ofstream(suppressions) << "leak:libdbus-1.so\n";
    const ScopedEnv leaks("LSAN_OPTIONS", ("suppressions=" + suppressions.string()).c_str());
    const auto program = reliability::start_program({LAVOREL_BINARY_DIR "/bin/lavorel"}, folder);
    ASSERT_GT(program.pid, 0);
    // The title screen is up, and waits, once the window shows something other than black
    // (a backend presents at waits).
    unsigned long x_window = 0;
    bool title_shown = false;
    for (const auto until = Clock::now() + test_support::window_patience; !title_shown && Clock::now() < until;
         std::this_thread::sleep_for(20ms)) {
        x_window = test_support::find_lesson_window();
        if (!x_window) continue;
        const auto grab = test_support::grab_window(x_window);
        title_shown = std::any_of(grab.pixels.begin(), grab.pixels.end(), [](std::uint32_t p) { return p != 0; });
    }
    const auto closed = Clock::now();
    if (x_window) test_support::ask_window_to_close(x_window);
    const auto finished = reliability::wait_for(program, test_support::window_patience);
    const double ms = ms_between(closed, Clock::now());
    ASSERT_NE(x_window, 0u) << "lavorel showed no window";
    EXPECT_TRUE(title_shown) << "the window never showed the title";
    ASSERT_FALSE(finished.hung) << "lavorel did not end when its window was closed";
    EXPECT_EQ(finished.status, 1) << finished.error_output;
    std::printf("lavorel ended %.1f ms after its window was closed (process exit included)\n", ms);
}

TEST_F(WindowFaults, AVideoDriverThatDoesNotExistIsNamedWithSdlsReasonAndStatus69) {
    // The display works: the message must not blame it.
    const ScopedEnv driver("SDL_VIDEODRIVER", "nonesuch");
    const auto refused = platform::sdl::make_window_backend();
    EXPECT_FALSE(refused);
    const std::string error = refused.reason();
    EXPECT_EQ(error.rfind("no display to open the window on (the video driver \"nonesuch\" did not start: ", 0), 0u)
        << error;
    EXPECT_NE(error.find(SDL_GetError()), std::string::npos) << error;
    EXPECT_EQ(error.find("DISPLAY"), std::string::npos) << error;

    const test_support::ScratchFolder folder("no-driver");
    const auto finished =
        reliability::run_program({LAVOREL_BINARY_DIR "/bin/lavorel"}, folder.path(), test_support::window_patience);
    ASSERT_FALSE(finished.hung);
    EXPECT_EQ(finished.status, 69);
    EXPECT_EQ(finished.error_output, "lavorel: " + error + "\n");
}

// Runs `body` with a fresh scratch folder as the current directory.
void in_scratch_folder(const std::function<void(const std::filesystem::path&)>& body) {
    test_support::ScratchFolder folder("window-sound");
    folder.enter();
    body(folder.path());
}

TEST_F(WindowFaults, ASoundThatCannotPlayIsSilenceAndTheSceneGoesOn) {
    const std::string good = test_support::read_text(LAVOREL_BINARY_DIR "/bin/data/bang.wav");
    ASSERT_GT(good.size(), 44u);
    std::string huge = good;
    // The data chunk says 4 GB of samples; the file holds under one second.
    for (int i = 40; i < 44; ++i) huge[i] = '\xF0';
    // 200 bytes at one sample a second: SDL's audio thread would sleep 512 s a buffer.
    std::string one_hertz = good.substr(0, 200);
    const auto put = [&](std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i) one_hertz[at + i] = static_cast<char>(value >> (8 * i) & 0xFF);
    };
    put(4, 192), put(24, 1), put(28, 2), put(40, 156);
    const struct {
        const char* what;
        const char* audio_driver;         // nullptr: the suite's own
        std::optional<std::string> bang;  // bang.wav in the current folder, over the data folder's
    } cases[] = {
        {"no audio device", "no-such-driver", std::nullopt},
        {"an empty bang.wav", nullptr, std::string()},
        {"a bang.wav that is no sound", nullptr, std::string("RIFF????WAVEthis is not a sound at all")},
        {"a bang.wav cut short in its header", nullptr, good.substr(0, 30)},
        {"a bang.wav that says 4 GB", nullptr, huge},
        {"a bang.wav at 1 Hz", nullptr, one_hertz},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        in_scratch_folder([&](const std::filesystem::path& folder) {
            if (c.bang) std::ofstream(folder / "bang.wav", std::ios::binary) << *c.bang;
            std::unique_ptr<platform::Backend> window;
            {
                std::optional<ScopedEnv> driver;
                if (c.audio_driver) driver.emplace("SDL_AUDIODRIVER", c.audio_driver);
                window = open_window();
            }
            ASSERT_TRUE(window);
            CloseAt backend(*window, test_support::find_lesson_window(), Moment::never);
            platform::install_backend(&backend);
            // Should the sound hold the scene for ever, the watchdog closes the window.
            test_support::CloseLater watchdog(test_support::find_lesson_window(), test_support::window_patience);
            // The hunt: a shot's bang between two pictures, then its prompts.
            EXPECT_EQ(run_single_routine(show_hunting), 0);
            platform::install_backend(nullptr);
            // SDL shut down as the program's end does it: no audio thread holds it (a hold
            // would hang here, and the test's time limit ends it).
            window.reset();
            EXPECT_EQ(backend.cues(), 1);
            // Unheard, a cue takes no time; a file that claims hours plays at most
            // what it holds (under a second). The bound only catches a cue that hangs.
            EXPECT_LT(backend.longest_cue_ms(), 5000.0);
            std::printf("%s: the cue took %.1f ms\n", c.what, backend.longest_cue_ms());
        });
    }
}

// Bytes malloc has handed out and not had back.
std::size_t heap_in_use() { return mallinfo2().uordblks; }

// Keys that pass one quiz question: thousands of keys it drops, then a wrong
// answer, then the key for its prompt.
std::vector<int> ten_thousand_keys() {
    std::vector<int> keys;
    const std::string dropped = "xyzXYZ0123456789e!?";
    while (keys.size() < 9998) keys.push_back(dropped[keys.size() % dropped.size()]);
    keys.push_back('c');
    keys.push_back(' ');
    return keys;
}

// Records the keys the lesson is given, in order.
class KeyRecorder final : public platform::Backend {
public:
    explicit KeyRecorder(platform::Backend& window) : window_(window) {}
    void present(platform::Screen& screen) override { window_.present(screen); }
    void delay(int ms, platform::Screen& screen) override { window_.delay(ms, screen); }
    int get_key(platform::Screen& screen) override {
        keys.push_back(window_.get_key(screen));
        return keys.back();
    }
    void play_wav(const std::filesystem::path& file, platform::Screen& screen) override {
        window_.play_wav(file, screen);
    }
    std::int64_t now_ms() const override { return window_.now_ms(); }

    std::vector<int> keys;

private:
    platform::Backend& window_;
};

TEST_F(WindowFaults, TenThousandKeysQueuedAtOnceAreAnsweredInOrderWithoutGrowth) {
    auto window = open_window();
    ASSERT_TRUE(window);
    const auto keys = ten_thousand_keys();
    std::vector<std::size_t> heap_after;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Typed while nothing waits: every key is in the window's queue before the question is asked.
        for (const int key : keys) {
            SDL_Event event{};
            event.type = SDL_TEXTINPUT;
            event.text.text[0] = static_cast<char>(key);
            ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        }
        KeyRecorder recorder(*window);
        platform::install_backend(&recorder);
        question_index = 0;
        correct_count = tried_count = 0;
        answer_choice = 'z';
        EXPECT_EQ(run_single_routine(ask_question), 0);
        platform::install_backend(nullptr);
        EXPECT_EQ(recorder.keys, keys);
        // The first answer among them counts: 'c', wrong for the first question.
        EXPECT_EQ(tried_count, 1);
        EXPECT_EQ(correct_count, 0);
        recorder.keys = {};
        heap_after.push_back(heap_in_use());
    }
    // The first round may leave the event queue's pool grown; later rounds reuse it.
    const auto growth = static_cast<long long>(heap_after[2]) - static_cast<long long>(heap_after[1]);
    std::printf("heap in use after each round of 10,000 keys: %zu, %zu, %zu bytes\n", heap_after[0], heap_after[1],
                heap_after[2]);
#ifndef __SANITIZE_ADDRESS__
    EXPECT_LT(growth, 16 * 1024);
#else
    (void)growth;
#endif
}

}  // namespace
