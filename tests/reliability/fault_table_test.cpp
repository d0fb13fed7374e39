// The fault table: each picture and sound file missing or damaged, run through the real lavorel-headless.
//
// Each case runs the program from a scratch folder: its own copy of
// lavorel-headless with a data folder beside it, and an empty current
// directory, which the lesson searches first. A missing file is left out of
// that data folder; a damaged one is put in the current directory over the
// good copy in the data folder. The window's faults (no display, no audio
// device, a window closed in a wait) are in window_faults_test.cpp and tests/sdl.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "formats/png_io.h"
#include "tests/support/files.h"
#include "tests/support/lesson_harness.h"
#include "tests/support/scratch_folder.h"
#include "tests/reliability/program_run.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::string;

const fs::path built_data = LAVOREL_BINARY_DIR "/bin/data";

const char* const pictures[] = {"world2.bgi",   "gtlakes.bgi", "miss.bgi",    "hunter.bgi", "deer.bgi",
                                "deaddeer.bgi", "vorel.bgi",   "deadvor.bgi", "fort.bgi"};
const char* const sounds[] = {"thunder.wav", "crash.wav", "bang.wav", "blub.wav"};

// The event of a log line, without its time.
std::string event_of(const std::string& line) { return line.substr(line.find(' ') + 1); }
std::string time_of(const std::string& line) { return line.substr(0, line.find(' ')); }

struct Fault {
    const char* what;
    // The damaged copy of `good`; nullopt leaves the file out altogether.
    std::function<std::optional<Bytes>(const Bytes& good)> damage;
};

const Fault faults[] = {
    {"missing", [](const Bytes&) -> std::optional<Bytes> { return std::nullopt; }},
    {"empty", [](const Bytes&) -> std::optional<Bytes> { return Bytes(); }},
    {"truncated", [](const Bytes& good) -> std::optional<Bytes> { return good.substr(0, good.size() / 2); }},
    {"damaged header",
     [](const Bytes& good) -> std::optional<Bytes> {
         // Picture: right and bottom become -1. Sound: no RIFF header at all.
         Bytes bad = good;
         for (int i = 8; i < 23; ++i) bad[i] = '\xFF';
         return bad;
     }},
};

// Sets a little-endian field of a WAV header.
void put_le(Bytes& bytes, std::size_t at, std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Sounds whose header is sound but whose format the cue player does not play
// (the generated cues are 16-bit mono PCM, the format at offset 20).
const Fault sound_formats[] = {
    {"200 bytes at 1 Hz",
     [](const Bytes& good) -> std::optional<Bytes> {
         Bytes bad = good.substr(0, 200);
         put_le(bad, 4, 192, 4);
         put_le(bad, 24, 1, 4);    // samples a second
         put_le(bad, 28, 2, 4);    // bytes a second
         put_le(bad, 40, 156, 4);  // the data chunk
         return bad;
     }},
    {"24 bits",
     [](const Bytes& good) -> std::optional<Bytes> {
         Bytes bad = good;
         put_le(bad, 32, 3, 2);
         put_le(bad, 34, 24, 2);
         return bad;
     }},
    {"floating point",
     [](const Bytes& good) -> std::optional<Bytes> {
         Bytes bad = good;
         put_le(bad, 20, 3, 2);
         return bad;
     }},
};

// The program, its data folder and the current directory of one run.
class FaultTable : public test_support::ScratchFolderTest {
protected:
    void SetUp() override {
        ScratchFolderTest::SetUp();
        program_ = folder_ / "bin" / "lavorel-headless";
        fs::create_directories(program_.parent_path());
        fs::copy_file(LAVOREL_BINARY_DIR "/bin/lavorel-headless", program_);
    }

    // Runs the whole lesson with `name` damaged by `fault`; the log's lines in `log`.
    // With `shots`, a snapshot at every key wait and at the end.
    reliability::Finished run_with(const std::string& name, const Fault& fault, std::vector<std::string>& log,
                                   bool shots = false) {
        const fs::path data = program_.parent_path() / "data";
        const fs::path current = folder_ / "run";
        fs::remove_all(data);
        fs::remove_all(current);
        fs::create_directories(data);
        fs::create_directories(current);
        for (const auto& file : fs::directory_iterator(built_data)) {
            if (file.path().filename() != name) fs::create_symlink(file.path(), data / file.path().filename());
        }
        const auto damaged = fault.damage(test_support::read_text(built_data / name));
        if (damaged) {
            fs::create_symlink(built_data / name, data / name);
            test_support::write_text(current / name, *damaged);
        }
        const fs::path log_file = folder_ / "events.log";
        std::vector<std::string> arguments = {
            program_.string(), "--lang", "en", "--keys", lesson_test::whole_lesson_keys(), "--log", log_file.string()};
        if (shots) arguments.insert(arguments.end(), {"--shots", (folder_ / "shots").string()});
        const auto finished = reliability::run_program(arguments, current);
        log = test_support::read_lines(log_file);
        return finished;
    }

    // The last snapshot: the screen as the run left it.
    std::optional<formats::RgbImage> last_shot() {
        std::vector<fs::path> shots;
        for (const auto& file : fs::directory_iterator(folder_ / "shots")) shots.push_back(file.path());
        if (shots.empty()) return std::nullopt;
        auto shot = formats::read_png(*std::max_element(shots.begin(), shots.end()));
        if (!shot) return std::nullopt;
        return std::move(*shot);
    }

    fs::path program_;
};

TEST_F(FaultTable, EachPictureMissingOrDamagedStopsWithItsNameAndStatus2) {
    for (const char* picture : pictures) {
        for (const auto& fault : faults) {
            SCOPED_TRACE(std::string(picture) + " " + fault.what);
            fs::remove_all(folder_ / "shots");
            std::vector<std::string> log;
            // The screen is looked at for the first picture only: a snapshot at every key wait is slow.
            const bool first_picture = picture == pictures[0];
            const auto finished = run_with(picture, fault, log, first_picture);
            ASSERT_FALSE(finished.hung);
            EXPECT_EQ(finished.status, 2);

            // One clear line naming the file, then the key prompt.
            const std::string& said = finished.error_output;
            const std::string first_line = said.substr(0, said.find('\n'));
            EXPECT_EQ(first_line.rfind("ShowBGI> " + std::string(picture) + ": ", 0), 0u) << said;
            EXPECT_LE(first_line.size(), 80u);
            EXPECT_EQ(said.substr(first_line.size()), "\nShowBGI> Press any key to abort");
            const std::string size = std::to_string(fs::file_size(built_data / picture));
            const std::string reason =
                std::string(fault.what) == "missing"     ? "not found in this folder or the data folders."
                : std::string(fault.what) == "empty"     ? "0 bytes, less than its 27-byte header."
                : std::string(fault.what) == "truncated" ? "less than the " + size + " its header promises."
                                                         : "negative size (right -1, bottom -1).";
            EXPECT_NE(first_line.find(reason), std::string::npos) << first_line;

            // The run stopped at the first load of that picture: graphics closed at
            // once, the message's key, nothing else drawn.
            const auto picture_event = std::find_if(log.begin(), log.end(), [&](const std::string& line) {
                return event_of(line).rfind("picture " + std::string(picture) + " ", 0) == 0;
            });
            ASSERT_NE(picture_event, log.end());
            ASSERT_EQ(log.end() - picture_event, 6);
            EXPECT_EQ(event_of(picture_event[1]), "graphics close");
            EXPECT_EQ(event_of(picture_event[2]), "accepts any");
            EXPECT_EQ(event_of(picture_event[3]), "wait key");
            EXPECT_EQ(event_of(picture_event[5]), "exit 2");

            // What is left on the screen is the message, white on black: no garbage.
            if (!first_picture) continue;
            const auto shot = last_shot();
            ASSERT_TRUE(shot);
            const auto& pixels = shot->pixels;
            EXPECT_TRUE(std::all_of(pixels.begin(), pixels.end(),
                                    [](std::uint32_t rgb) { return rgb == 0 || rgb == 0xFFFFFF; }));
            EXPECT_GT(std::count(pixels.begin(), pixels.begin() + 640 * 32, 0xFFFFFF), 100);
        }
    }
}

TEST_F(FaultTable, EachSoundMissingOrDamagedIsSilenceAndTheLessonGoesOn) {
    std::vector<Fault> all(std::begin(faults), std::end(faults));
    all.insert(all.end(), std::begin(sound_formats), std::end(sound_formats));
    for (const char* sound : sounds) {
        for (const auto& fault : all) {
            SCOPED_TRACE(std::string(sound) + " " + fault.what);
            std::vector<std::string> log;
            const auto finished = run_with(sound, fault, log);
            ASSERT_FALSE(finished.hung);
            EXPECT_EQ(finished.status, 0) << finished.error_output;
            ASSERT_FALSE(log.empty());
            EXPECT_EQ(event_of(log.back()), "exit 0");
            // Every cue of that sound takes no time; a cut-off one plays what it holds.
            int cues = 0;
            for (std::size_t i = 0; i + 1 < log.size(); ++i) {
                if (event_of(log[i]) != "cue " + std::string(sound)) continue;
                ++cues;
                if (std::string(fault.what) != "truncated") {
                    EXPECT_EQ(time_of(log[i + 1]), time_of(log[i])) << log[i];
                }
            }
            EXPECT_GT(cues, 0);
        }
    }
}

}  // namespace
