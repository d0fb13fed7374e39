// The headless backend: the virtual clock, WAV lengths, the event log, snapshots, running
// out of keys, and the tests' Session built on it.
#include "platform/headless/headless_backend.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/files.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/scripted_backend.h"
#include "tests/support/wav_writer.h"

#include <fstream>
#include <sstream>

#include "graphics/console.h"
#include "base/exit.h"
#include "graphics/graphics.h"
#include "formats/png_io.h"
#include "graphics/sound.h"

namespace {

namespace fs = std::filesystem;
using platform::headless::HeadlessBackend;
using test_support::Session;
using testing::ElementsAre;
using testing::HasSubstr;

using HeadlessFolder = test_support::ScratchFolderTest;

// A PCM WAV file of one byte a sample: `held` bytes of samples although the header may claim `claimed`.
void write_wav(const fs::path& file, std::uint32_t byte_rate, std::uint32_t claimed, std::uint32_t held,
               bool extra_chunk = false) {
    test_support::write_wav(
        file,
        {.sample_rate = byte_rate, .bits = 8, .samples = held, .claimed_bytes = claimed, .extra_chunk = extra_chunk});
}

// The clock counts only delays above zero: 250, then 0 and -40, leaves it at 250. Taking a key
// adds nothing either, so a run's times depend on its delays and sounds, not on how long the test
// takes.
TEST(VirtualClock, MovesOnlyByDelaysAndNeverBack) {
    HeadlessBackend backend({'a'});
    auto& screen = platform::screen();
    backend.delay(250, screen);
    backend.delay(0, screen);
    backend.delay(-40, screen);
    EXPECT_EQ(backend.now_ms(), 250);
    EXPECT_EQ(backend.get_key(screen), 'a');
    EXPECT_EQ(backend.now_ms(), 250);
}

TEST_F(HeadlessFolder, ASoundCueTakesTheLengthOfItsWavFile) {
    struct Case {
        const char* name;
        std::uint32_t byte_rate, claimed, held;
        bool extra_chunk;
        std::int64_t ms;
    };
    // The length is the sample bytes present divided by the byte rate: 4000 / 8000 gives 500 ms.
    // For after_list.wav the integer sum gives 16537 bytes, a hair under 1500 ms, so a division
    // that truncates would yield 1499 and fail. cut_off.wav counts the 2000 bytes held, not the
    // 8000 claimed. A rate of zero must give 0, not a division by zero.
    const Case cases[] = {
        {"half_second.wav", 8000, 4000, 4000, false, 500},
        {"after_list.wav", 11025, 11025 * 3 / 2, 11025 * 3 / 2, true, 1500},
        {"cut_off.wav", 8000, 8000, 2000, false, 250},  // the header claims more than the file holds
        {"no_rate.wav", 0, 100, 100, false, 0},
    };
    for (const auto& c : cases) {
        write_wav(folder_ / c.name, c.byte_rate, c.claimed, c.held, c.extra_chunk);
        EXPECT_EQ(platform::headless::wav_duration_ms(folder_ / c.name), c.ms) << c.name;
    }
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // next line reads it.
    std::ofstream(folder_ / "text.wav") << "not a sound at all";
    EXPECT_EQ(platform::headless::wav_duration_ms(folder_ / "text.wav"), 0);
    EXPECT_EQ(platform::headless::wav_duration_ms(folder_ / "missing.wav"), 0);

    // Playing moves the clock by the file's length: 500 ms for the first, nothing for the missing
    // one, which is no error.
    HeadlessBackend backend;
    backend.play_wav(folder_ / "half_second.wav", platform::screen());
    backend.play_wav(folder_ / "missing.wav", platform::screen());
    EXPECT_EQ(backend.now_ms(), 500);
}

TEST(EventLog, PutsTheVirtualTimeFirst) {
    // Session installs itself as the current backend, so the plain graphics and console calls
    // below reach it without being handed it.
    Session session("A");
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    delay(250);
    outtextxy(10, 20, "say \"hi\" \\o/");
    EXPECT_EQ(getch(), 'A');
    closegraph();
    // The whole list is compared in order, so an extra event fails too. A delay is stamped with
    // the time at which it starts, hence "0 delay 250", and what follows carries 250. The one
    // getch() accounts for three events: what it accepts, the wait, and the key with its code, 65
    // for 'A'.
    EXPECT_THAT(session.events(), ElementsAre("0 graphics open", "0 delay 250", testing::StartsWith("250 text 10 20 "),
                                              "250 accepts any", "250 wait key", "250 key 65", "250 graphics close"));
    // Quotes and backslashes inside a text are logged with a backslash before them, so the closing
    // quote stays unambiguous.
    EXPECT_THAT(session.events()[2], testing::EndsWith(" \"say \\\"hi\\\" \\\\o/\""));
    // The search matches the start of an event once its time is taken off, so "key " finds "key
    // 65" but not "wait key".
    EXPECT_THAT(session.find_events("key "), ElementsAre("key 65"));
    EXPECT_EQ(session.first_event_ms("wait"), 250);
    EXPECT_EQ(session.first_event_ms("cue"), std::nullopt);
}

TEST(EventLog, SplitsLinesIntoTimeAndEvent) {
    const auto logged = test_support::split_event("1250 scene show_griffon");
    ASSERT_TRUE(logged);
    EXPECT_EQ(logged->ms, 1250);
    EXPECT_EQ(logged->event, "scene show_griffon");
    // The time is required, must start in the first column and must end at a blank; a line that
    // breaks one of these yields no event.
    EXPECT_FALSE(test_support::split_event("scene show_griffon"));
    EXPECT_FALSE(test_support::split_event(" 12 x"));
    EXPECT_FALSE(test_support::split_event("12x y"));
}

TEST_F(HeadlessFolder, TheLogFileHoldsEveryEventIncludingThoseBeforeItWasSet) {
    HeadlessBackend backend;
    // Recorded while no log file is set: the backend has to keep it and write it out once the file
    // is opened.
    backend.record("scene title_screen");
    const auto opened = backend.set_log_file(folder_ / "run.log");
    ASSERT_TRUE(opened) << opened.reason();
    // On the bare backend a delay moves the clock but logs nothing, so the event is recorded by
    // hand and appears once, at 40.
    backend.delay(40, platform::screen());
    backend.record("delay 40");
    // The file is read while the backend is still alive, so finish() itself must have brought
    // everything to disk.
    const auto finished = backend.finish();
    ASSERT_TRUE(finished) << finished.reason();

    EXPECT_EQ(test_support::read_text(folder_ / "run.log"), "0 scene title_screen\n40 delay 40\n");

    const auto refused = backend.set_log_file(folder_ / "no such folder" / "run.log");
    EXPECT_FALSE(refused);
    EXPECT_THAT(refused.reason(), HasSubstr("run.log"));
}

TEST(KeyScriptRunsOut, StopsWithStatusThreeAndSaysWhere) {
    Session session("x");
    session.record("scene show_griffon");
    session.delay(1200, platform::screen());
    // This takes the only key of the script, so the read below finds none left.
    EXPECT_EQ(getch(), 'x');
    testing::internal::CaptureStderr();
    // Running out ends the program by throwing base::ProgramExit, which lets the test catch the
    // status instead of losing its process.
    try {
        char word[4];
        read_word(word, 3);
        FAIL() << "the run went on without keys";
    } catch (const base::ProgramExit& exit) {
        EXPECT_EQ(exit.status, 3);
    }
    const std::string said = testing::internal::GetCapturedStderr();
    // The message is put together from the last scene recorded, the virtual time and the kind of
    // input awaited.
    EXPECT_THAT(said, HasSubstr("show_griffon"));
    EXPECT_THAT(said, HasSubstr("1200 ms"));
    EXPECT_THAT(said, HasSubstr("a line of input"));
}

// Four digits are the least width, not a limit: 42 becomes 0042, while 12345 keeps its five.
TEST(SnapshotNames, NumberThenScene) {
    EXPECT_EQ(platform::headless::snapshot_name(1, "title_screen"), "0001-title_screen.png");
    EXPECT_EQ(platform::headless::snapshot_name(42, "show_griffon"), "0042-show_griffon.png");
    EXPECT_EQ(platform::headless::snapshot_name(12345, "offer_retry"), "12345-offer_retry.png");
}

TEST_F(HeadlessFolder, SnapshotsAtEveryWaitAndAtTheEndShowTheScreenThroughItsPalette) {
    HeadlessBackend backend;
    const auto made = backend.set_shots_folder(folder_ / "shots");
    ASSERT_TRUE(made) << made.reason();
    auto& screen = platform::screen();
    // The screen is shared by the whole process, so pixels and palette are both set here rather
    // than taken as an earlier test left them.
    screen.pixels.fill(0);
    screen.palette = platform::default_palette;
    screen.pixels[0] = 6;                 // BROWN, hardware value 20
    // Pixels lie row by row, x + y * 640, so this is index 307199.
    screen.pixels[639 + 479 * 640] = 15;  // WHITE, the last pixel
    backend.record("scene title_screen");
    backend.record("wait key");
    backend.record("scene ask_question 3");
    backend.record("delay 10");
    // Only the palette changes, not a pixel: the next picture must differ because colours are
    // looked up when it is taken.
    screen.palette[0] = 1;  // the background turns blue
    backend.record("wait line");
    const auto finished = backend.finish();
    ASSERT_TRUE(finished) << finished.reason();

    std::vector<std::string> names;
    for (const auto& file : backend.snapshots()) names.push_back(file.filename().string());
    // Two waits and the finish make three pictures; the scene and delay events make none. The name
    // uses the scene's first word, so the 3 after ask_question is left out.
    EXPECT_THAT(names, ElementsAre("0001-title_screen.png", "0002-ask_question.png", "0003-ask_question.png"));

    const auto first = formats::read_png(folder_ / "shots" / "0001-title_screen.png");
    ASSERT_TRUE(first) << first.reason();
    ASSERT_EQ(first->width, 640);
    ASSERT_EQ(first->height, 480);
    // Hardware value 20 is binary 010100: the strong red bit gives AA, the weak green bit 55, and
    // blue stays 00.
    EXPECT_EQ(first->pixels[0], 0xAA5500u);
    EXPECT_EQ(first->pixels[1], 0x000000u);
    EXPECT_EQ(first->pixels.back(), 0xFFFFFFu);
    const auto second = formats::read_png(folder_ / "shots" / "0002-ask_question.png");
    ASSERT_TRUE(second) << second.reason();
    EXPECT_EQ(second->pixels[1], 0x0000AAu);
}

TEST_F(HeadlessFolder, AnUnwritableShotsFolderIsReported) {
    std::ofstream(folder_ / "a file") << "x";
    HeadlessBackend backend;
    // The name belongs to a plain file, so no folder can be made there; the refusal comes at once,
    // not at the first picture.
    const auto refused = backend.set_shots_folder(folder_ / "a file");
    EXPECT_FALSE(refused);
    EXPECT_THAT(refused.reason(), HasSubstr("a file"));
}

TEST(Session, InstallsItsBackendAndPutsThePreviousOneBack) {
    platform::Backend* before = &platform::backend();
    {
        Session outer("1");
        EXPECT_EQ(&platform::backend(), static_cast<platform::Backend*>(&outer));
        {
            Session inner("2");
            // Each session reads its own script, so the inner one gets '2' and leaves the outer's
            // '1' for later.
            EXPECT_EQ(getch(), '2');
        }
        EXPECT_EQ(&platform::backend(), static_cast<platform::Backend*>(&outer));
        EXPECT_EQ(getch(), '1');
        // Only the outer session's key is here, 49 for '1'; the inner one kept its own log.
        EXPECT_THAT(outer.find_events("key"), ElementsAre("key 49"));
    }
    EXPECT_EQ(&platform::backend(), before);
    // A faulty script makes the constructor throw, and no destructor runs then, so the current
    // backend must still be the earlier one afterwards.
    EXPECT_THROW(Session("{NOPE}"), std::invalid_argument);
    EXPECT_EQ(&platform::backend(), before);
}

}  // namespace
