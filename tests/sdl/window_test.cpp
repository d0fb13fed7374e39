// The window backend under a private X server: the picture, keys, closing the window, sound cues, no display.
#include "platform/sdl/window_backend.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <spawn.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/backend.h"
#include "graphics/console.h"
#include "base/exit.h"
#include "platform/screen.h"
#include "platform/sdl/picture_fit.h"
#include "tests/support/child_process.h"
#include "tests/support/files.h"
#include "tests/support/scoped_env.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/wav_writer.h"
#include "tests/support/x_display.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using platform::Backend;
using platform::Rect;
using platform::Screen;
using platform::screen_height;
using platform::screen_width;
using test_support::Grab;

using test_support::ScopedEnv;

// The files these tests write, in one folder for the process, removed at its end.
std::filesystem::path temp_file(const std::string& name) {
    static const test_support::ScratchFolder folder("sdl", "files");
    return folder / name;
}

// A 16-bit mono PCM WAV of a quiet tone.
std::filesystem::path write_wav(const std::string& name, double seconds) {
    const auto path = temp_file(name);
    // The length is given in samples: 20 seconds at 22050 a second are 441000.
    test_support::write_wav(path, {22050, 16, static_cast<std::uint32_t>(seconds * 22050), std::nullopt, false});
    return path;
}

// The colour takes two lookups: the pixel is an index into the palette, and the palette entry is a
// hardware colour that still has to become RGB.
std::uint32_t shown(const Screen& screen, int x, int y) {
    return platform::hardware_to_rgb(screen.palette[screen.at(x, y)]);
}

// How many window pixels differ from the screen as fitted into the window,
// with black around it; or, for a window seen cut to a smaller size, as
// fitted into a window of `seen_as_width` x `seen_as_height`. -1 for no grab.
int pixels_unlike_screen(const Grab& grab, const Screen& screen, int seen_as_width = 0, int seen_as_height = 0) {
    // A failed grab must not count as a match, so it gives a value that no comparison with 0
    // accepts.
    if (grab.pixels.empty()) return -1;
    // A width of 0 means that the grab shows the whole window. With 1600 x 1200 given, the picture
    // starts at (160, 120), so a 1280 x 960 grab holds only its upper left part.
    const auto p = seen_as_width ? platform::sdl::fit_picture(seen_as_width, seen_as_height)
                                 : platform::sdl::fit_picture(grab.width, grab.height);
    int unlike = 0;
    for (int y = 0; y < grab.height; ++y)
        for (int x = 0; x < grab.width; ++x) {
            // This is tested before the screen is read, since a border pixel has no screen pixel
            // and its scaled coordinates could lie outside the screen.
            const bool inside = x >= p.left && x < p.left + p.width && y >= p.top && y < p.top + p.height;
            const std::uint32_t expected =
                inside ? shown(screen, (x - p.left) * screen_width / p.width, (y - p.top) * screen_height / p.height)
                       : 0;
            unlike += grab.at(x, y) != expected;
        }
    return unlike;
}

// The factor 37 is odd, so the 16 palette entries all differ modulo 64: the first three are 5, 42
// and 15. Two colours swapped by mistake therefore can't go unnoticed.
void draw_test_picture(Screen& screen) {
    for (int y = 0; y < screen_height; ++y)
        for (int x = 0; x < screen_width; ++x)
            screen.pixels[y * screen_width + x] = static_cast<std::uint8_t>((x / 7 + y / 5 + (x ^ y) / 64) % 16);
    // A palette unlike the standard one, so that a conversion that skips it shows.
    for (int i = 0; i < 16; ++i) screen.palette[i] = static_cast<std::uint8_t>((i * 37 + 5) % 64);
    // Pixels and palette were written directly, so both changes are announced here for the next
    // present.
    screen.palette_changed = true;
    screen.mark_all_dirty();
}

class Window : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIRE_X_SERVER();
        auto opened = platform::sdl::make_window_backend();
        ASSERT_TRUE(opened) << opened.reason();
        backend = std::move(*opened);
        window = test_support::find_lesson_window();
        ASSERT_NE(window, 0u) << "no window named \"La Vorel\"";
    }
    void TearDown() override {
        platform::install_backend(nullptr);
        backend.reset();
    }

    // Runs `wait`; the exit status it left the program with, or nullopt.
    static std::optional<int> exit_status_of(const std::function<void()>& wait) {
        try {
            wait();
        } catch (const base::ProgramExit& exit) {
            return exit.status;
        }
        return std::nullopt;
    }

    // Lets the backend handle the window's events until `done` holds (given up only after
    // the window tests' patience); whether it came to hold.
    bool handle_events_until(const std::function<bool()>& done) {
        for (const auto until = Clock::now() + test_support::window_patience; Clock::now() < until;) {
            backend->delay(20, screen);
            if (done()) return true;
        }
        return false;
    }

    Screen screen;
    std::unique_ptr<Backend> backend;
    unsigned long window = 0;
};

TEST_F(Window, ShowsTheScreenThroughThePaletteAtTwiceItsSize) {
    draw_test_picture(screen);
    backend->present(screen);
    Grab grab = test_support::grab_window(window);
    ASSERT_EQ(grab.width, 1280);
    ASSERT_EQ(grab.height, 960);
    EXPECT_EQ(pixels_unlike_screen(grab, screen), 0);

    // A sprite-sized change: only the dirty rectangle is sent, and it must be enough.
    for (int y = 50; y <= 78; ++y)
        for (int x = 100; x <= 198; ++x) screen.pixels[y * screen_width + x] ^= 9;
    // The bounds are inclusive like those of the loops above. XOR with 9 changes every pixel in
    // the rectangle and keeps it within 0 to 15, so a row or column that is not sent stays visibly
    // old.
    screen.mark_dirty(Rect{100, 50, 198, 78});
    backend->present(screen);
    grab = test_support::grab_window(window);
    EXPECT_EQ(pixels_unlike_screen(grab, screen), 0) << "after a dirty rectangle";

    // A palette change alone shows on every pixel of that colour.
    screen.palette[3] = 63;
    screen.palette[0] = 36;
    // No rectangle is marked this time, so this flag alone must make present convert the whole
    // screen again. Entry 3 was 52 and entry 0 was 5, so both really change.
    screen.palette_changed = true;
    backend->present(screen);
    grab = test_support::grab_window(window);
    EXPECT_EQ(pixels_unlike_screen(grab, screen), 0) << "after a palette change";
    // Present has to clear both marks, or the next call would send the same changes again.
    EXPECT_TRUE(screen.dirty.empty());
    EXPECT_FALSE(screen.palette_changed);
}

TEST_F(Window, AResizedWindowKeepsThePictureLetterboxed) {
    draw_test_picture(screen);
    backend->present(screen);
    // The sizes cover borders on all four sides (700 x 600 and 1600 x 1000), a picture shrunk to
    // 500 x 375, and the way back to the starting size.
    const struct { int width, height; } sizes[] = {{700, 600}, {1600, 1000}, {500, 500}, {1280, 960}};
    for (const auto& size : sizes) {
        test_support::resize_window(window, size.width, size.height);
        // The resize reaches the backend as an event, handled in its waits.
        Grab grab;
        // Nothing calls present in this loop, so the backend has to redraw the picture by itself
        // when it handles the resize.
        handle_events_until([&] {
            grab = test_support::grab_window(window);
            // The size is compared first, because a grab taken before the resize would still match
            // the picture at the old size.
            return grab.width == size.width && grab.height == size.height && pixels_unlike_screen(grab, screen) == 0;
        });
        // The loop above may have run out of time, so its conditions are checked again here, where
        // a failure names the size.
        ASSERT_EQ(grab.width, size.width);
        ASSERT_EQ(grab.height, size.height);
        EXPECT_EQ(pixels_unlike_screen(grab, screen), 0) << size.width << " x " << size.height;
    }
}

TEST_F(Window, KeysArriveAsTheLessonsCodesInOrder) {
    const struct {
        const char* key;
        std::vector<int> codes;
    } keys[] = {
        {"F1", {0, 59}},     {"F10", {0, 68}},    {"Up", {0, 72}},  {"Down", {0, 80}},  {"Left", {0, 75}},
        {"Right", {0, 77}},  {"Home", {0, 71}},   {"End", {0, 79}}, {"Prior", {0, 73}}, {"Next", {0, 81}},
        {"Insert", {0, 82}}, {"Delete", {0, 83}}, {"Escape", {27}}, {"Return", {13}},   {"KP_Enter", {13}},
        {"BackSpace", {8}},  {"Tab", {9}},        {"a", {'a'}},     {"shift+a", {'A'}}, {"shift+1", {'!'}},
        {"space", {' '}},    {"eacute", {130}},   {"z", {'z'}},
    };
    test_support::add_key_symbol("eacute");
    test_support::focus_window(window);
    backend->delay(100, screen);
    std::vector<std::string> names;
    std::vector<int> expected;
    for (const auto& k : keys) {
        names.push_back(k.key);
        expected.insert(expected.end(), k.codes.begin(), k.codes.end());
    }
    // Every key is pressed before anything waits: they are kept for the waits.
    ASSERT_TRUE(test_support::press_keys(names)) << "xdotool (Debian package xdotool) did not run";

    test_support::CloseLater watchdog(window, test_support::window_patience);
    std::vector<int> codes;
    const auto status = exit_status_of([&] {
        while (codes.size() < expected.size()) codes.push_back(backend->get_key(screen));
    });
    EXPECT_FALSE(status) << "the keys did not all arrive";
    EXPECT_THAT(codes, testing::ElementsAreArray(expected));
}

TEST_F(Window, AltEnterTogglesFullScreenAndIsNoKey) {
    draw_test_picture(screen);
    test_support::focus_window(window);
    backend->delay(50, screen);
    ASSERT_TRUE(test_support::press_keys({"alt+Return", "x"})) << "xdotool (Debian package xdotool) did not run";
    test_support::CloseLater watchdog(window, test_support::window_patience);
    int key = -1;
    EXPECT_FALSE(exit_status_of([&] { key = backend->get_key(screen); }));
    EXPECT_EQ(key, 'x');
    // Without a window manager the X window keeps its size while the picture
    // is laid out for the whole 1600 x 1200 desktop: the window shows the top
    // left of that.
    Grab grab;
    handle_events_until([&] {
        grab = test_support::grab_window(window);
        return pixels_unlike_screen(grab, screen, 1600, 1200) == 0;
    });
    ASSERT_EQ(grab.width, 1280);
    EXPECT_EQ(pixels_unlike_screen(grab, screen, 1600, 1200), 0) << "in full screen";

    ASSERT_TRUE(test_support::press_keys({"alt+KP_Enter", "y"}));
    EXPECT_FALSE(exit_status_of([&] { key = backend->get_key(screen); }));
    EXPECT_EQ(key, 'y');
    handle_events_until([&] {
        grab = test_support::grab_window(window);
        return pixels_unlike_screen(grab, screen) == 0;
    });
    EXPECT_EQ(pixels_unlike_screen(grab, screen), 0) << "back in the window";
}

TEST_F(Window, ClosingItEndsEveryWaitAtOnceWithStatus1) {
    const auto long_sound = write_wav("long.wav", 20);
    const struct {
        const char* wait;
        std::function<void(Backend&, Screen&)> run;
    } waits[] = {
        {"a delay", [](Backend& b, Screen& s) { b.delay(30000, s); }},
        {"an animation",
         [](Backend& b, Screen& s) {
             for (int frame = 0; frame < 1500; ++frame) {
                 for (int y = 200; y < 229; ++y)
                     for (int x = frame % 500; x < frame % 500 + 99; ++x) s.pixels[y * screen_width + x] ^= 14;
                 s.mark_dirty(Rect{frame % 500, 200, frame % 500 + 98, 228});
                 b.delay(20, s);
             }
         }},
        {"a key wait", [](Backend& b, Screen& s) { b.get_key(s); }},
        {"a sound cue", [&long_sound](Backend& b, Screen& s) { b.play_wav(long_sound, s); }},
        {"a line entry",
         [](Backend& b, Screen&) {
             platform::install_backend(&b);
             char word[6];
             read_word(word, 5);
         }},
    };
    for (const auto& w : waits) {
        backend.reset();
        auto opened = platform::sdl::make_window_backend();
        ASSERT_TRUE(opened) << opened.reason();
        backend = std::move(*opened);
        window = test_support::find_lesson_window();
        ASSERT_NE(window, 0u);

        test_support::CloseLater close(window, 300ms);
        const auto status = exit_status_of([&] { w.run(*backend, screen); });
        const auto ended = Clock::now();
        // Each wait would last 20 seconds or more on its own and end with no status: 1 is the close's.
        EXPECT_EQ(status, 1) << w.wait;
        EXPECT_NE(close.sent(), Clock::time_point()) << w.wait << " ended before the close was sent";
        std::printf("%s ended %.1f ms after the close\n", w.wait,
                    std::chrono::duration<double, std::milli>(ended - close.sent()).count());
        // A closed window stays closed: the next wait ends as well.
        EXPECT_EQ(exit_status_of([&] { backend->delay(10000, screen); }), 1) << w.wait;
        platform::install_backend(nullptr);
    }
    std::filesystem::remove(long_sound);
}

TEST_F(Window, AMessageToAWindowThatIsGoneIsLostAndEveryOtherXErrorGoesOn) {
    // As SDL's message that ends a wait can reach the server after the window has gone: it must not
    // reach Xlib's handler, which would end the lesson as if its window had been closed.
    const int before = test_support::x_errors_counted();
    test_support::send_message_to_no_window();
    EXPECT_EQ(test_support::x_errors_counted(), before) << "a lost message reached the handler before the window's";
    test_support::map_no_window();
    EXPECT_EQ(test_support::x_errors_counted(), before + 1) << "another X error did not";
}

TEST_F(Window, ASoundCueWaitsUntilItHasPlayed) {
    const auto sound = write_wav("short.wav", 0.4);
    const auto start = Clock::now();
    EXPECT_FALSE(exit_status_of([&] { backend->play_wav(sound, screen); }));
    // Only a lower limit is checked, since a busy machine may take longer. A call that merely
    // started the sound would return too early.
    EXPECT_GE(Clock::now() - start, 400ms);
    std::filesystem::remove(sound);
}

TEST_F(Window, ASoundThatCannotPlayIsSilence) {
    const auto good = write_wav("good.wav", 1);
    const std::string bytes = test_support::read_text(good);
    auto write = [](const std::string& name, const std::string& content) {
        const auto path = temp_file(name);
        std::ofstream(path, std::ios::binary) << content;
        return path;
    };
    std::string bad_format = bytes;
    bad_format[20] = 77;  // an encoding that does not exist
    const std::filesystem::path files[] = {
        temp_file("missing.wav"),
        write("empty.wav", ""),
        write("text.wav", "this is not a sound"),
        write("cut.wav", bytes.substr(0, 30)),
        write("unknown.wav", bad_format),
    };
    for (const auto& file : files) {
        EXPECT_FALSE(exit_status_of([&] { backend->play_wav(file, screen); })) << file;
        std::filesystem::remove(file);
    }
    std::filesystem::remove(good);
}

TEST(WindowWithoutSound, OpensAndPlaysNothing) {
    REQUIRE_X_SERVER();
    ScopedEnv no_audio("SDL_AUDIODRIVER", "no-such-driver");
    auto opened = platform::sdl::make_window_backend();
    ASSERT_TRUE(opened) << opened.reason();
    auto& backend = *opened;
    const auto sound = write_wav("unheard.wav", 30);
    Screen screen;
    test_support::CloseLater watchdog(test_support::find_lesson_window(), test_support::window_patience);
    EXPECT_NO_THROW(backend->play_wav(sound, screen));
    std::filesystem::remove(sound);
}

TEST(NoDisplay, TheBackendSaysSoInOneLine) {
    ScopedEnv display("DISPLAY", std::nullopt);
    ScopedEnv wayland("WAYLAND_DISPLAY", std::nullopt);
    // No driver leaves the choice to SDL. The offscreen driver can start without a display, but a
    // window there would be seen by nobody, so it has to be refused too, with its own message.
    const struct {
        std::optional<std::string> driver;
        std::string error;
    } cases[] = {
        {std::nullopt, "no display to open the window on (DISPLAY is not set)"},
        {"x11", "no display to open the window on (DISPLAY is not set)"},
        {"offscreen", "no display to open the window on (the video driver \"offscreen\" shows nothing)"},
    };
    for (const auto& c : cases) {
        ScopedEnv driver("SDL_VIDEODRIVER", c.driver);
        const auto refused = platform::sdl::make_window_backend();
        EXPECT_FALSE(refused) << c.driver.value_or("no driver");
        EXPECT_EQ(refused.reason(), c.error);
    }
}

TEST(NoDisplay, TheProgramSaysSoAndEndsWithStatus69) {
    const std::string program = LAVOREL_BINARY_DIR "/bin/lavorel";
    const auto output = temp_file("stderr.txt");
    ScopedEnv display("DISPLAY", std::nullopt);
    ScopedEnv wayland("WAYLAND_DISPLAY", std::nullopt);
    ScopedEnv driver("SDL_VIDEODRIVER", std::nullopt);

    // It must end by itself; a program that waits for a window nobody sees is stopped.
    const auto ended = test_support::run_child({program}, test_support::ChildOptions().errors_to(output),
                                               test_support::window_patience);
    ASSERT_FALSE(ended.hung) << "lavorel did not end without a display";
    EXPECT_EQ(ended.status, 69);
    EXPECT_EQ(test_support::read_text(output), "lavorel: no display to open the window on (DISPLAY is not set)\n");
    std::filesystem::remove(output);
}

}  // namespace
