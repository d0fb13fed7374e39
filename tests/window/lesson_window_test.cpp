// The lesson program in its real window: keys typed into it, and the window at every key
// wait compared, scaled, with lavorel-headless's snapshot of the same wait, pixel for pixel.
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "formats/png_io.h"
#include "cli/program_options.h"
#include "lesson/lesson.h"
#include "platform/sdl/picture_fit.h"
#include "tests/support/lesson_harness.h"
#include "tests/support/child_process.h"
#include "tests/support/files.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/x_display.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

std::vector<std::string> with_program(const fs::path& program, std::vector<std::string> options) {
    options.insert(options.begin(), program.string());
    return options;
}

// The lavorel program, started with `options` from `folder`, its standard error kept in
// `errors`; stopped if the test leaves it running.
class LessonProgram {
public:
    LessonProgram(const fs::path& errors, const fs::path& program = LAVOREL_BINARY_DIR "/bin/lavorel",
                  const fs::path& folder = ".", std::vector<std::string> options = {})
        : errors_(errors),
          child_(with_program(program, std::move(options)), test_support::ChildOptions().in(folder).errors_to(errors)) {
    }

    bool started() const { return child_.started(); }
    // Its exit status once it has ended within `limit`; -1 otherwise.
    int wait_for_exit(std::chrono::milliseconds limit) {
        test_support::ChildResult result;
        return child_.ended_within(limit, result) ? result.status : -1;
    }
    // What it has written to standard error.
    std::string errors() const { return test_support::read_text(errors_); }

private:
    fs::path errors_;
    test_support::ChildProcess child_;
};

// How many window pixels differ from the snapshot scaled into the window, black around it.
long pixels_unlike(const test_support::Grab& grab, const formats::RgbImage& shot) {
    if (grab.pixels.empty()) return -1;
    const auto p = platform::sdl::fit_picture(grab.width, grab.height);
    long unlike = 0;
    for (int y = 0; y < grab.height; ++y)
        for (int x = 0; x < grab.width; ++x) {
            const bool inside = x >= p.left && x < p.left + p.width && y >= p.top && y < p.top + p.height;
            const std::uint32_t expected =
                inside ? shot.pixels[static_cast<std::size_t>((y - p.top) * shot.height / p.height) * shot.width +
                                     (x - p.left) * shot.width / p.width]
                       : 0;
            unlike += grab.at(x, y) != expected;
        }
    return unlike;
}

// The xdotool name of a key code the scripts use.
std::string key_name(int code) {
    switch (code) {
    case ' ': return "space";
    case 13: return "Return";
    case 27: return "Escape";
    default: return std::string(1, static_cast<char>(code));
    }
}

// One key wait of the headless run: its snapshot, the keys that answer it,
// and how long (virtual) the lesson runs from the wait before it to this one.
struct Wait {
    fs::path snapshot;
    std::vector<int> keys;
    std::int64_t lead_ms = 0;
};

// The waits of a headless run of `script`, with the snapshots it wrote into `folder`.
std::vector<Wait> headless_waits(const std::string& script, const fs::path& folder) {
    const auto keys = lesson_test::parse_keys(script);
    const auto run = lesson_test::run_in_process(script);
    std::vector<fs::path> shots;
    {
        // The same run again, as the program, for its snapshots.
        const fs::path program = fs::path(LAVOREL_BINARY_DIR) / "bin" / "lavorel-headless";
        const std::string shots_folder = (folder / "shots").string();
        const int status = test_support::run_program({program.string(), "--keys", script, "--shots", shots_folder});
        EXPECT_EQ(status, 0);
        for (const auto& entry : fs::directory_iterator(shots_folder)) shots.push_back(entry.path());
        std::sort(shots.begin(), shots.end());
    }
    std::vector<Wait> waits;
    std::size_t next_key = 0;
    std::int64_t last_ms = 0;
    for (std::size_t i = 0; i < run.events.size(); ++i) {
        const auto& event = run.events[i];
        if (event != "wait key" && event != "wait line") continue;
        Wait wait;
        wait.lead_ms = run.times_ms[i] - last_ms;
        last_ms = run.times_ms[i];
        if (waits.size() < shots.size()) wait.snapshot = shots[waits.size()];
        // A key wait takes one key; a line, keys up to its ENTER.
        do {
            if (next_key < keys.size()) wait.keys.push_back(keys[next_key]);
        } while (event == "wait line" && next_key < keys.size() && keys[next_key++] != 13);
        if (event == "wait key") ++next_key;
        waits.push_back(wait);
    }
    return waits;
}

class LessonWindow : public test_support::ScratchFolderTest {
protected:
    void SetUp() override {
        REQUIRE_X_SERVER();
        // In a build with the leak checker, libdbus's tables, which SDL leaves to
        // the end of the process, would turn the program's exit status into a
        // failure; they are the window tests' one known exception.
        const fs::path suppressions = folder_ / "leaks.txt";
        std::ofstream(suppressions) << "leak:libdbus-1.so\n";
        setenv("LSAN_OPTIONS", ("suppressions=" + suppressions.string() + ":print_suppressions=0").c_str(), 1);
    }
};

// Waits until the lesson window shows `wait`'s snapshot, for the lesson's nominal
// time up to that wait and the window tests' patience more; then types the wait's keys.
// False, with the window saved as a PNG and the reason in `failure`, when it never does.
bool see_and_answer(unsigned long window, const Wait& wait, std::string& failure) {
    const auto shot = formats::read_png(wait.snapshot);
    if (!shot) {
        failure = shot.reason();
        return false;
    }
    const auto until = Clock::now() + std::chrono::milliseconds(wait.lead_ms) + test_support::window_patience;
    test_support::Grab grab;
    long unlike = -1;
    do {
        grab = test_support::grab_window(window);
        unlike = pixels_unlike(grab, *shot);
        if (unlike == 0) break;
        std::this_thread::sleep_for(50ms);
    } while (Clock::now() < until);
    if (unlike != 0) {
        const fs::path seen = test_support::kept_for_a_look("window-seen-" + wait.snapshot.filename().string());
        (void)formats::write_png(seen, formats::RgbImage{grab.width, grab.height, grab.pixels});
        failure = std::to_string(unlike) + " window pixels differ from " + wait.snapshot.filename().string() + " (" +
                  std::to_string(grab.width) + " x " + std::to_string(grab.height) + "); the window is in " +
                  seen.string();
        return false;
    }
    std::vector<std::string> names;
    for (const int key : wait.keys) names.push_back(key_name(key));
    test_support::focus_window(window);
    test_support::press_keys(names);
    return true;
}

unsigned long wait_for_lesson_window() {
    unsigned long window = 0;
    for (const auto until = Clock::now() + test_support::window_patience; !window && Clock::now() < until;
         std::this_thread::sleep_for(50ms))
        window = test_support::find_lesson_window();
    return window;
}

TEST_F(LessonWindow, ShowsEveryWaitOfAWholeLessonAsTheHeadlessRunDoes) {
    // Among them the title, the first map, every question and the results.
    const auto waits = headless_waits(lesson_test::load_script("all_right.keys"), folder_);
    ASSERT_GT(waits.size(), 60u);

    LessonProgram lesson(folder_ / "errors.txt");
    ASSERT_TRUE(lesson.started());
    const unsigned long window = wait_for_lesson_window();
    ASSERT_NE(window, 0u) << "no window named \"La Vorel\"";
    std::string failure;
    for (const auto& wait : waits) ASSERT_TRUE(see_and_answer(window, wait, failure)) << failure;
    EXPECT_EQ(lesson.wait_for_exit(test_support::window_patience), 0) << "its standard error:\n" << lesson.errors();
}

TEST_F(LessonWindow, TheInstalledProgramShowsItsPicturesFromAnyFolder) {
    const fs::path prefix = folder_ / "prefix";
    ASSERT_EQ(test_support::run_program(
                  {LAVOREL_CMAKE_COMMAND, "--install", LAVOREL_BINARY_DIR, "--prefix", prefix.string()}),
              0);
    // The title, the explorer, then the first map, read from the installed data
    // folder (a missing picture would end the program with status 2); ESC there.
    auto waits = headless_waits(lesson_test::load_script("all_right.keys"), folder_);
    waits.resize(3);
    waits.back().keys = {27};

    LessonProgram lesson(folder_ / "errors.txt", prefix / "bin/lavorel", "/");
    ASSERT_TRUE(lesson.started());
    const unsigned long window = wait_for_lesson_window();
    ASSERT_NE(window, 0u) << "no window named \"La Vorel\"";
    std::string failure;
    for (const auto& wait : waits) ASSERT_TRUE(see_and_answer(window, wait, failure)) << failure;
    EXPECT_EQ(lesson.wait_for_exit(test_support::window_patience), 1) << "its standard error:\n" << lesson.errors();
    // ESC's status, and not an X error's, which would end the program with the same status.
    EXPECT_EQ(lesson.errors(), "");
}

// The waits of lavorel-headless --scene NAME answered by `keys`, one key each,
// with the snapshots it wrote into `folder`.
std::vector<Wait> scene_waits(const std::string& scene, const std::string& keys, const fs::path& folder) {
    const fs::path program = fs::path(LAVOREL_BINARY_DIR) / "bin" / "lavorel-headless";
    const fs::path shots = folder / ("shots-" + scene);
    EXPECT_EQ(
        test_support::run_program({program.string(), "--scene", scene, "--keys", keys, "--shots", shots.string()}), 0);
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(shots)) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    files.pop_back();  // the closing snapshot, after the last wait
    std::vector<Wait> waits;
    for (std::size_t i = 0; i < files.size() && i < keys.size(); ++i)
        waits.push_back(Wait{files[i], {static_cast<unsigned char>(keys[i])}, 30'000});
    return waits;
}

TEST_F(LessonWindow, OneSceneByNameShowsItsScreensAndEnds) {
    const auto waits = scene_waits("show_griffon", "  ", folder_);
    ASSERT_EQ(waits.size(), 2u);
    LessonProgram lesson(folder_ / "errors.txt", LAVOREL_BINARY_DIR "/bin/lavorel", ".", {"--scene", "show_griffon"});
    ASSERT_TRUE(lesson.started());
    const unsigned long window = wait_for_lesson_window();
    ASSERT_NE(window, 0u) << "no window named \"La Vorel\"";
    std::string failure;
    for (const auto& wait : waits) ASSERT_TRUE(see_and_answer(window, wait, failure)) << failure;
    EXPECT_EQ(lesson.wait_for_exit(test_support::window_patience), 0) << "its standard error:\n" << lesson.errors();
}

// How many of the 16-bit samples from byte `from` of the sound written by
// SDL's disk driver are loud: silence is zeros.
std::size_t loud_samples(const fs::path& file, std::uintmax_t from = 0, std::uintmax_t to = UINTMAX_MAX) {
    const std::string sound = test_support::read_text(file);
    std::size_t loud = 0;
    for (; from + 2 <= to && from + 2 <= sound.size(); from += 2) {
        const char sample[2] = {sound[from], sound[from + 1]};
        const auto value = static_cast<std::int16_t>(static_cast<unsigned char>(sample[0]) | sample[1] << 8);
        loud += value > 500 || value < -500;
    }
    return loud;
}

// What is done to one file, as inotify tells it: here, whether a writer wrote to it or closed it.
class FileWatch {
public:
    explicit FileWatch(const fs::path& file)
        : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)), watch_(inotify_add_watch(fd_, file.c_str(), kinds)) {}
    ~FileWatch() {
        if (fd_ >= 0) close(fd_);
    }
    FileWatch(const FileWatch&) = delete;
    FileWatch& operator=(const FileWatch&) = delete;

    bool watching() const { return watch_ >= 0; }
    // Whether a writer closes the file (the disk driver, as the device closes) within `limit`.
    bool closed_within(std::chrono::milliseconds limit) { return next_within(limit, IN_CLOSE_WRITE); }
    // Whether anything is written to the file, or it is opened to write and closed, within `limit`.
    bool written_within(std::chrono::milliseconds limit) { return next_within(limit, kinds); }

private:
    static constexpr std::uint32_t kinds = IN_MODIFY | IN_CLOSE_WRITE;

    bool next_within(std::chrono::milliseconds limit, std::uint32_t wanted) {
        const auto until = Clock::now() + limit;
        for (auto now = Clock::now(); now < until; now = Clock::now()) {
            pollfd ready{fd_, POLLIN, 0};
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - now).count();
            if (poll(&ready, 1, static_cast<int>(std::max<std::int64_t>(left, 1))) != 1) continue;
            alignas(inotify_event) char events[4096];
            const ssize_t length = read(fd_, events, sizeof events);
            for (ssize_t at = 0; at < length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(events + at);
                if (event->mask & wanted) return true;
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        return false;
    }

    int fd_;
    int watch_;
};

TEST_F(LessonWindow, ReadAloudSpeaksTheScreenThroughTheAudioDeviceAndAKeyStopsIt) {
    // A question's words take seconds to say; SDL's disk driver writes what the device plays,
    // and closes the file when the device is closed.
    const fs::path sound = folder_ / "sound.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", sound.c_str(), 1);
    LessonProgram lesson(folder_ / "errors.txt", LAVOREL_BINARY_DIR "/bin/lavorel", ".",
                         {"--lang", "en", "--read-aloud", "--scene", "ask_question"});
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(lesson.started());
    const unsigned long window = wait_for_lesson_window();
    ASSERT_NE(window, 0u) << "no window named \"La Vorel\"";
    std::size_t loud = 0;
    for (const auto until = Clock::now() + test_support::window_patience; loud < 22050 / 2 && Clock::now() < until;
         std::this_thread::sleep_for(100ms))
        loud = loud_samples(sound);
    ASSERT_GE(loud, 22050u / 2) << "less than half a second of speech";

    // A key the question ignores still stops the speech, and the screen is not said again; with
    // nothing left to play the device is closed. The question's words take 3.3 seconds of loud
    // sound: when the device closes, less than three seconds of it have been played, however
    // long the key took to come.
    const std::size_t whole_speech = 3 * 22050;
    ASSERT_LT(loud_samples(sound), whole_speech) << "the speech was nearly said before the key could be sent";
    FileWatch device(sound);
    ASSERT_TRUE(device.watching());
    test_support::focus_window(window);
    test_support::press_keys({"B"});
    ASSERT_TRUE(device.closed_within(test_support::window_patience)) << "the device was not closed after the key";
    const std::uintmax_t closed_at = fs::file_size(sound);
    EXPECT_LT(loud_samples(sound), whole_speech) << "the speech went on after the key";
    // Nothing is said any more while the question waits (a quiet stretch: a loaded machine can
    // only make a second saying come later, not sooner).
    EXPECT_FALSE(device.written_within(1500ms)) << "the device played again after it was closed";
    EXPECT_EQ(fs::file_size(sound), closed_at);

    test_support::press_keys({"b"});  // right: CORRECT for 2 seconds, then the scene ends
    EXPECT_EQ(lesson.wait_for_exit(test_support::window_patience), 0) << "its standard error:\n" << lesson.errors();
}

TEST(LessonProgramOptions, ListEveryScenePlayableByNameAndRefuseWhatTheyDoNotKnow) {
    const fs::path program = fs::path(LAVOREL_BINARY_DIR) / "bin" / "lavorel";
    const test_support::ScratchFolder scratch("options");
    const fs::path out = scratch / "out";
    const auto output_of = [&](std::vector<std::string> options) {
        options.insert(options.begin(), program.string());
        const int status =
            test_support::run_child(options, test_support::ChildOptions().output_to(out).errors_to(out)).status;
        return std::make_pair(status, test_support::read_text(out));
    };
    const auto [list_status, list] = output_of({"--lang", "en", "--list-scenes"});
    EXPECT_EQ(list_status, 0);
    EXPECT_NE(list.find("show_griffon              The Griffon\n"), std::string::npos) << list;
    EXPECT_EQ(std::count(list.begin(), list.end(), '\n'), static_cast<std::ptrdiff_t>(lesson_table().size()));
    const auto [help_status, help] = output_of({"--help"});
    EXPECT_EQ(help_status, 0);
    for (const char* option : {"--scene NAME", "--list-scenes", "--read-aloud", "--help"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
    EXPECT_EQ(output_of({"--scene", "no_such_scene"}).first, 64);
    EXPECT_EQ(output_of({"--no-such-option"}).first, 64);
}

TEST(LessonProgramOptions, SpeakTheLanguageOfLangOrElseOfTheLocale) {
    const test_support::ScratchFolder scratch("lang");
    const fs::path out = scratch / "out";
    const auto output_of = [&](const char* program, const std::vector<std::string>& environment,
                               std::vector<std::string> options) {
        options.insert(options.begin(), (fs::path(LAVOREL_BINARY_DIR) / "bin" / program).string());
        const int status = test_support::run_child(
                               options, test_support::ChildOptions().with(environment).output_to(out).errors_to(out))
                               .status;
        return std::make_pair(status, test_support::read_text(out));
    };
    const std::string french = "show_griffon              Le Griffon\n";
    const std::string english = "show_griffon              The Griffon\n";
    const struct {
        std::vector<std::string> environment, options;
        const std::string& listed;
    } cases[] = {
        {{"LANGUAGE=", "LC_ALL=", "LC_MESSAGES=", "LANG=fr_FR.UTF-8"}, {"--list-scenes"}, french},
        {{"LANGUAGE=", "LC_ALL=", "LC_MESSAGES=fr_CA.UTF-8", "LANG=en_US.UTF-8"}, {"--list-scenes"}, french},
        {{"LANGUAGE=", "LC_ALL=C", "LC_MESSAGES=", "LANG=fr_FR.UTF-8"}, {"--list-scenes"}, english},
        {{"LANGUAGE=", "LC_ALL=", "LC_MESSAGES=", "LANG=de_DE.UTF-8"}, {"--list-scenes"}, english},
        {{"LANGUAGE=", "LC_ALL=", "LC_MESSAGES=", "LANG=fr_FR.UTF-8"}, {"--lang", "en", "--list-scenes"}, english},
        {{"LANGUAGE=", "LC_ALL=C", "LC_MESSAGES=", "LANG=C"}, {"--lang", "fr", "--list-scenes"}, french},
        // LANGUAGE first, as GNU programs read it, but not in the C locale.
        {{"LANGUAGE=de:fr", "LC_ALL=", "LC_MESSAGES=", "LANG=en_US.UTF-8"}, {"--list-scenes"}, french},
        {{"LANGUAGE=en", "LC_ALL=", "LC_MESSAGES=", "LANG=fr_FR.UTF-8"}, {"--list-scenes"}, english},
        {{"LANGUAGE=fr", "LC_ALL=C", "LC_MESSAGES=", "LANG=fr_FR.UTF-8"}, {"--list-scenes"}, english},
        {{"LANGUAGE=fr", "LC_ALL=", "LC_MESSAGES=", "LANG=en_US.UTF-8"}, {"--lang", "en", "--list-scenes"}, english},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.environment) + " " + testing::PrintToString(c.options));
        const auto [status, text] = output_of("lavorel", c.environment, c.options);
        EXPECT_EQ(status, 0);
        EXPECT_NE(text.find(c.listed), std::string::npos) << text;
    }
    for (const char* program : {"lavorel", "lavorel-headless"}) {
        SCOPED_TRACE(program);
        EXPECT_NE(output_of(program, {"LC_ALL=C"}, {"--help"}).second.find("[--lang " + cli::language_choices() + "]"),
                  std::string::npos);
        const auto [status, text] = output_of(program, {"LC_ALL=C"}, {"--lang", "xx", "--list-scenes"});
        EXPECT_NE(status, 0);
        EXPECT_NE(text.find("unknown language xx"), std::string::npos) << text;
        EXPECT_NE(output_of(program, {"LC_ALL=C"}, {"--lang"}).first, 0);
    }
}

}  // namespace
