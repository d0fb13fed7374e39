// The headless backend: a clock that moves only when the lesson waits, scripted keys,
// snapshots at every key wait and the event log.
#include "platform/headless/headless_backend.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <charconv>
#include <cstdio>
#include <iterator>
#include <system_error>

#include "base/exit.h"
#include "graphics/graphics_state.h"
#include "platform/headless/key_script.h"
#include "formats/png_io.h"
#include "formats/wav_file.h"
#include "graphics/words.h"

namespace platform::headless {
namespace {

bool starts_with(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

}  // namespace

HeadlessBackend::HeadlessBackend(std::vector<int> keys) : keys_(std::move(keys)) {}

// The folder is stored only after both checks pass, so a failed call leaves the earlier setting as
// it was.
base::Result<> HeadlessBackend::set_shots_folder(const std::filesystem::path& folder) {
    // The folder itself may be made, its parents not: a mistyped path is an
    // error, not a tree of new folders.
    if (::mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) {
        return base::Failure{"cannot make the shots folder " + folder.string() + ": " + std::strerror(errno)};
    }
    // EEXIST also comes back when a plain file has that name, so the path must still prove to be a
    // folder.
    std::error_code failure;
    if (!std::filesystem::is_directory(folder, failure)) {
        return base::Failure{"cannot make the shots folder " + folder.string() + ": not a folder"};
    }
    shots_folder_ = folder;
    return {};
}

base::Result<> HeadlessBackend::set_log_file(const std::filesystem::path& file) {
    auto log = base::OutputFile::create(file);
    if (!log) return base::Failure{"cannot write the log file " + file.string() + ": " + log.reason()};
    log_ = std::move(*log);
    log_file_ = file;
    // Events kept before the log was opened are written first, so the log starts with them and
    // record() appends after them.
    for (const auto& line : events_) {
        log_->write(line);
        log_->write("\n");
    }
    return {};
}

// Takes a last snapshot of the final screen, unless an earlier one failed, then commits the log.
// The log is committed even after a snapshot error, and its own failure is the one reported if
// both went wrong.
base::Result<> HeadlessBackend::finish() {
    if (shots_folder_ && snapshot_error_.empty()) take_snapshot();
    if (log_) {
        auto committed = log_->commit();
        log_.reset();
        if (!committed)
            return base::Failure{"cannot write the log file " + log_file_.string() + ": " + committed.reason()};
    }
    if (!snapshot_error_.empty()) return base::Failure{snapshot_error_};
    return {};
}

void HeadlessBackend::present(Screen&) {}

void HeadlessBackend::delay(int ms, Screen&) {
    if (ms > 0) clock_ms_ += ms;
}

// Scripted keys are used up first, then the key stream if there is one; with neither left the run
// ends with status 3.
int HeadlessBackend::get_key(Screen&) {
    if (next_key_ < keys_.size()) return keys_[next_key_++];
    if (key_stream_) {
        if (const auto key = key_stream_->next()) return *key;
    }
    // The scene and the kind of wait come from events seen by record(), so the message is only as
    // current as the last of them.
    std::fprintf(stderr, "key script ran out in scene %s at %lld ms while waiting for %s\n", scene_.c_str(),
                 static_cast<long long>(clock_ms_), waiting_for_.c_str());
    base::leave_program(3);
}

void HeadlessBackend::play_wav(const std::filesystem::path& file, Screen&) { clock_ms_ += wav_duration_ms(file); }

std::int64_t HeadlessBackend::now_ms() const { return clock_ms_; }

void HeadlessBackend::record(std::string_view event) {
    // The file first, with nothing allocated: when memory runs out the log
    // still has every event up to the end.
    if (log_) {
        // The longest 64-bit value takes 20 characters with its sign, so 24 are enough. to_chars
        // adds no terminator, hence the explicit length.
        char time[24];
        const auto end = std::to_chars(time, time + sizeof time, clock_ms_).ptr;
        log_->write({time, static_cast<std::size_t>(end - time)});
        log_->write(" ");
        log_->write(event);
        log_->write("\n");
    }
    if (keep_events_) {
        std::string line = std::to_string(clock_ms_);
        line += ' ';
        line += event;
        events_.push_back(std::move(line));
    }

    if (starts_with(event, "scene ")) {
        // Skips the six characters of "scene " and keeps the first word: "scene map 2" gives
        // "map". Without a further space, find returns npos and the whole rest is kept.
        const auto name = event.substr(6);
        scene_ = std::string(name.substr(0, name.find(' ')));
    } else if (event == "wait key" || event == "wait line") {
        waiting_for_ = event == "wait key" ? "a key" : "a line of input";
        // A run whose snapshots cannot be written stops at the first.
        if (shots_folder_ && !take_snapshot()) base::leave_program(base::exit_cannot_write);
    }
}

void HeadlessBackend::show_words(std::string_view words) {
    if (!read_aloud_ || words.empty()) return;
    record("speak " + graphics::internal::quoted(graphics::utterance(words)));
}

// Needs shots_folder_ to be set. The number goes up before the write, so the first file is 0001
// and a failed attempt uses up its number too.
bool HeadlessBackend::take_snapshot() {
    ++shots_taken_;
    const auto file = *shots_folder_ / snapshot_name(shots_taken_, scene_);
    auto written = write_screen_png(file, platform::screen());
    if (!written) {
        snapshot_error_ = written.reason();  // reported by finish()
        return false;
    }
    snapshots_.push_back(file);
    return true;
}

std::string snapshot_name(int number, std::string_view scene) {
    char counter[16];
    // Zero padding keeps names in order when sorted: 7 in scene "map" gives "0007-map.png". Above
    // 9999 the number simply grows longer, and any int fits the buffer.
    std::snprintf(counter, sizeof counter, "%04d", number);
    return std::string(counter) + "-" + std::string(scene) + ".png";
}

std::int64_t wav_duration_ms(const std::filesystem::path& file) {
    // The window's rule: a sound it would not play is silence, and takes no time.
    const auto format = formats::read_wav_format(file);
    return format ? format->duration_ms : 0;
}

base::Result<> write_screen_png(const std::filesystem::path& file, const Screen& screen) {
    formats::RgbImage image;
    image.width = screen_width;
    image.height = screen_height;
    // The pixels must be sized before convert_to_rgb, which gets only a bare pointer to fill.
    image.pixels.resize(static_cast<std::size_t>(screen_width) * screen_height);
    convert_to_rgb(screen, image.pixels.data());
    return formats::write_png(file, image);
}

}  // namespace platform::headless
