// Key scripts parsed into key codes: plain characters, backslash escapes and {NAME} keys,
// from the command line or from a key file in the commented format.
#include "platform/headless/key_script.h"

#include <algorithm>

#include "base/file_input.h"
#include "platform/keys.h"
#include "cli/program_options.h"

namespace platform::headless {
namespace {

std::optional<int> escaped_code(char c) {
    switch (c) {
    case 'e': return keys::escape;
    case 'n': return keys::enter;
    case 'b': return keys::backspace;
    case 't': return keys::tab;
    case '\\': return '\\';
    case '{': return '{';
    // For key files, where these three lay out the script or stand for a space.
    case '.': return '.';
    case '#': return '#';
    case 's': return ' ';
    default: return std::nullopt;
    }
}

std::string at(std::size_t position) { return " at character " + std::to_string(position + 1); }

// The longest key file taken: far more than any lesson types.
constexpr std::size_t key_file_limit = 64 * 1024 * 1024;

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

namespace {

// Parses `piece`, the script's bytes from `offset` on, appending its codes to
// `codes`. Unless the piece is the script's `last`, it stops before a
// backslash, brace or comment that may go on past the piece: how many bytes
// it took, or the reason for a fault.
base::Result<std::size_t> parse_piece(std::string_view piece, ScriptSource source, bool last, std::size_t offset,
                                      std::vector<int>& codes) {
    const std::string_view script = piece;
    for (std::size_t i = 0; i < script.size(); ++i) {
        const char c = script[i];
        if (source == ScriptSource::file) {
            if (c == '#') {
                const auto end = script.find('\n', i);
                if (end == std::string_view::npos && !last) return i;
                i = std::min(end, script.size());
                continue;
            }
            if (is_blank(c)) continue;
            if (c == '.') {
                codes.push_back(' ');
                continue;
            }
        }
        if (c == '\\') {
            if (i + 1 == script.size()) {
                if (!last) return i;
                return base::Failure{"key script ends in a lone backslash (write \\\\ for a backslash)"};
            }
            const auto code = escaped_code(script[i + 1]);
            if (!code) {
                return base::Failure{"unknown escape \\" + cli::shown_value(script.substr(i + 1, 1)) +
                                     " in key script" + at(offset + i)};
            }
            codes.push_back(*code);
            ++i;
        } else if (c == '{') {
            const auto close = script.find('}', i + 1);
            if (close == std::string_view::npos) {
                if (!last) return i;
                return base::Failure{"unclosed { in key script" + at(offset + i) + " (write \\{ for a brace)"};
            }
            const auto name = script.substr(i + 1, close - i - 1);
            const auto key = keys::scripted_key(name);
            if (!key) {
                return base::Failure{"unknown key {" + cli::shown_value(name) + "} in key script" + at(offset + i)};
            }
            for (const int code : keys::codes_for_key(*key)) codes.push_back(code);
            i = close;
        } else {
            // Characters are the 8-bit codes of the lesson's code page.
            codes.push_back(static_cast<unsigned char>(c));
        }
    }
    return script.size();
}

// How much of a key file is read at a time.
constexpr std::size_t piece_size = 64 * 1024;

}  // namespace

base::Result<std::vector<int>> parse_key_script(std::string_view script, ScriptSource source) {
    std::vector<int> codes;
    if (auto parsed = parse_piece(script, source, true, 0, codes); !parsed) return parsed.failure();
    return codes;
}

base::Result<std::unique_ptr<KeyFileStream>> KeyFileStream::open(const std::string& file) {
    auto opened = base::RegularFileReader::open(file, key_file_limit);
    if (!opened) return base::Failure{"cannot read the key file " + opened.reason()};
    std::unique_ptr<KeyFileStream> stream(new KeyFileStream(std::move(*opened)));
    // Read through once, so that a fault anywhere stops the run before it starts.
    while (!stream->at_end_) {
        if (auto filled = stream->fill(); !filled) return filled.failure();
        stream->pending_.clear();
    }
    if (auto rewound = stream->reader_.rewind(); !rewound)
        return base::Failure{"cannot read the key file " + rewound.reason()};
    stream->carry_.clear();
    stream->offset_ = 0;
    stream->at_end_ = false;
    return stream;
}

std::optional<int> KeyFileStream::next() {
    while (next_ == pending_.size()) {
        if (at_end_) return std::nullopt;
        pending_.clear();
        next_ = 0;
        // A file changed since it was checked ends where it stops making sense.
        if (!fill()) at_end_ = true;
    }
    return pending_[next_++];
}

base::Result<> KeyFileStream::fill() {
    std::string piece = std::move(carry_);
    carry_.clear();
    auto read = reader_.read(piece, piece_size);
    if (!read) return base::Failure{"cannot read the key file " + read.reason()};
    at_end_ = *read == 0;
    const auto taken = parse_piece(piece, ScriptSource::file, at_end_, offset_, pending_);
    if (!taken) return taken.failure();
    carry_ = piece.substr(*taken);
    offset_ += *taken;
    return {};
}

base::Result<std::vector<int>> read_key_file(const std::string& file) {
    auto stream = KeyFileStream::open(file);
    if (!stream) return stream.failure();
    std::vector<int> codes;
    while (const auto code = (*stream)->next()) codes.push_back(*code);
    return codes;
}

}  // namespace platform::headless
