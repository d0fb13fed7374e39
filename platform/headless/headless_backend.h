// The headless backend: a virtual clock, keys from a script, PNG snapshots and the event log.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend.h"
#include "platform/headless/key_script.h"
#include "base/file_output.h"
#include "base/result.h"
#include "platform/screen.h"

namespace platform::headless {

// The clock only moves when the lesson waits: a delay adds its milliseconds,
// a sound cue the length of its WAV file; key waits take no time. When the
// script has no key left for a wait, the run stops with status 3 after saying
// on standard error where it stopped.
class HeadlessBackend : public Backend {
public:
    explicit HeadlessBackend(std::vector<int> keys = {});

    // Snapshots go into `folder` from now on (made if missing, but not its
    // parents); the reason when it cannot be made. The first snapshot that
    // cannot be written ends the run with status 73.
    base::Result<> set_shots_folder(const std::filesystem::path& folder);
    // The log is written to `file` from now on, starting with the events so
    // far, and put in place whole by finish() (base::OutputFile); the
    // reason when it may not be written.
    base::Result<> set_log_file(const std::filesystem::path& file);
    // Keys taken from `stream` once the constructor's are all given.
    void set_key_stream(std::unique_ptr<KeyFileStream> stream) { key_stream_ = std::move(stream); }
    // Whether events() keeps every event (the default, for tests); a long
    // run without it keeps none in memory.
    void set_keep_events(bool keep) { keep_events_ = keep; }
    // From now on each screen's words are logged as one utterance,
    // `speak "TEXT"` (see graphics::utterance); speaking takes no time.
    void set_read_aloud(bool on) { read_aloud_ = on; }
    // Writes the closing snapshot (when a shots folder is set and no snapshot
    // failed) and puts the log in place; the reason when either failed, and
    // then the log's path is left as it was.
    base::Result<> finish();

    void present(Screen& screen) override;
    void delay(int ms, Screen& screen) override;
    int get_key(Screen& screen) override;
    void play_wav(const std::filesystem::path& file, Screen& screen) override;
    std::int64_t now_ms() const override;
    void record(std::string_view event) override;
    void show_words(std::string_view words) override;

    // Every event so far as "<ms> <event>", in order (while kept).
    const std::vector<std::string>& events() const { return events_; }
    // The routine named by the last "scene" event; "start" before any.
    const std::string& current_scene() const { return scene_; }
    // The snapshot files written so far, in order.
    const std::vector<std::filesystem::path>& snapshots() const { return snapshots_; }
    // How many script keys are still to come (of the constructor's).
    std::size_t keys_left() const { return keys_.size() - next_key_; }

protected:
    // Forgets the events kept so far (the log file keeps them).
    void forget_events() { events_.clear(); }

private:
    bool take_snapshot();

    std::vector<int> keys_;
    std::unique_ptr<KeyFileStream> key_stream_;
    std::size_t next_key_ = 0;
    std::int64_t clock_ms_ = 0;
    std::vector<std::string> events_;
    std::string scene_ = "start";
    std::string waiting_for_ = "a key";
    std::optional<std::filesystem::path> shots_folder_;
    int shots_taken_ = 0;
    std::vector<std::filesystem::path> snapshots_;
    std::string snapshot_error_;
    bool keep_events_ = true;
    std::unique_ptr<base::OutputFile> log_;
    std::filesystem::path log_file_;
    bool read_aloud_ = false;
};

// The snapshot file name for the n-th snapshot in a scene: "0007-show_griffon.png".
std::string snapshot_name(int number, std::string_view scene);

// How long a WAV file plays, from its chunk headers (formats/wav_file.h);
// 0 for a file that a cue does not play.
std::int64_t wav_duration_ms(const std::filesystem::path& file);

// The screen as RGB pixels through its palette, and written as PNG.
base::Result<> write_screen_png(const std::filesystem::path& file, const Screen& screen);

}  // namespace platform::headless
