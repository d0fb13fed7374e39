// A private X server for the window tests, and what the tests do to the window through it.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/cannot_run.h"

namespace test_support {

// Starts Xvfb on a display it finds free (1600 x 1200, 24-bit), points
// DISPLAY at it and chooses SDL's X11 video and dummy audio drivers; stops
// it at the end of the test program. Empty when Xvfb cannot be found.
std::string start_x_server();
// Whether the Xvfb program is on the PATH at all.
bool xvfb_installed();
// What stopped start_x_server, for a failure message.
const std::string& x_server_problem();

// How long a window test waits for what must come (a window, a screen, an event, the end of a
// wait): far longer than a loaded machine takes, so that only a hang ends it.
inline constexpr std::chrono::seconds window_patience{60};

struct Grab {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // 0xRRGGBB, row by row
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// The window named "La Vorel" on the test display (0 when there is none).
unsigned long find_lesson_window();
Grab grab_window(unsigned long window);
// Moves the window to the top left and gives it this size.
void resize_window(unsigned long window, int width, int height);
void focus_window(unsigned long window);
void window_size(unsigned long window, int& width, int& height);
// What a window manager sends when the user clicks the close button.
void ask_window_to_close(unsigned long window);

// How many X errors have reached the window tests' own handler (the one before any a window installs).
int x_errors_counted();
// Requests about a window that does not exist, each on a connection of its own and waited for:
// a client message sent to it (as SDL wakes a wait), and a request to map it.
void send_message_to_no_window();
void map_no_window();

// Gives a key symbol (X11 name, "eacute") a key code of its own, so that
// xdotool can type it without changing the keyboard map under the window's feet.
void add_key_symbol(const char* name);

// Runs a program (no shell) and waits for it; its exit status, or -1.
int run_program(const std::vector<std::string>& arguments);
// Types keys into the focused window: xdotool key NAME...; false when xdotool
// could not be run or failed.
bool press_keys(const std::vector<std::string>& key_names);

// Asks the window to close after `after`, from another thread; so that a
// wait that never ends fails the test instead of hanging it.
class CloseLater {
public:
    CloseLater(unsigned long window, std::chrono::milliseconds after);
    ~CloseLater();
    CloseLater(const CloseLater&) = delete;
    CloseLater& operator=(const CloseLater&) = delete;
    // When the close was sent (the clock's epoch if not yet).
    std::chrono::steady_clock::time_point sent() const {
        return std::chrono::steady_clock::time_point(std::chrono::steady_clock::duration(sent_.load()));
    }

private:
    std::mutex mutex_;
    std::condition_variable wake_;
    bool cancelled_ = false;
    std::atomic<std::chrono::steady_clock::rep> sent_{0};
    std::thread thread_;
};

}  // namespace test_support

// In a test's body or SetUp: starts the private X server. Without Xvfb the test cannot run
// (a failure under CI, a skip elsewhere); an Xvfb that does not start is a failure.
#define REQUIRE_X_SERVER()                                                                         \
    do {                                                                                           \
        if (::test_support::start_x_server().empty()) {                                            \
            if (!::test_support::xvfb_installed()) CANNOT_RUN(::test_support::x_server_problem()); \
            FAIL() << ::test_support::x_server_problem();                                          \
        }                                                                                          \
    } while (false)
