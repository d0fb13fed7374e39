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

Result<std::vector<int>> parse_key_script(std::string_view script, ScriptSource source) {
    std::vector<int> codes;
    for (std::size_t i = 0; i < script.size(); ++i) {
        const char c = script[i];
        if (source == ScriptSource::file) {
            if (c == '#') {
                i = std::min(script.find('\n', i), script.size());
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
                return Failure{"key script ends in a lone backslash (write \\\\ for a backslash)"};
            }
            const auto code = escaped_code(script[i + 1]);
            if (!code) {
                return Failure{"unknown escape \\" + shown_value(script.substr(i + 1, 1)) + " in key script" + at(i)};
            }
            codes.push_back(*code);
            ++i;
        } else if (c == '{') {
            const auto close = script.find('}', i + 1);
            if (close == std::string_view::npos) {
                return Failure{"unclosed { in key script" + at(i) + " (write \\{ for a brace)"};
            }
            const auto name = script.substr(i + 1, close - i - 1);
            const auto key = keys::scripted_key(name);
            if (!key) {
                return Failure{"unknown key {" + shown_value(name) + "} in key script" + at(i)};
            }
            for (const int code : keys::codes_for_key(*key)) codes.push_back(code);
            i = close;
        } else {
            // Characters are the 8-bit codes of the lesson's code page.
            codes.push_back(static_cast<unsigned char>(c));
        }
    }
    return codes;
}

Result<std::vector<int>> read_key_file(const std::string& file) {
    const auto text = read_regular_file(file, key_file_limit);
    if (!text) return Failure{"cannot read the key file " + text.reason()};
    return parse_key_script(*text, ScriptSource::file);
}

}  // namespace platform::headless
