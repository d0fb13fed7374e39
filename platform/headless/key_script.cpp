// Key scripts parsed into key codes: plain characters, backslash escapes and {NAME} keys,
// from the command line or from a key file in the commented format.
#include "platform/headless/key_script.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/keys.h"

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

// The whole of a regular file; the reason for anything else (a folder reads
// as nothing, and nothing is no key script).
Result<std::string> read_text_file(const std::string& file) {
    struct stat status {};
    if (stat(file.c_str(), &status) != 0) {
        return Failure{std::strerror(errno)};
    }
    if (!S_ISREG(status.st_mode)) {
        return Failure{S_ISDIR(status.st_mode) ? "a folder, not a file" : "not a regular file"};
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return Failure{std::strerror(errno)};
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        return Failure{"read error"};
    }
    return text.str();
}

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
                return Failure{"unknown escape \\" + std::string(1, script[i + 1]) + " in key script" + at(i)};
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
                return Failure{"unknown key {" + std::string(name) + "} in key script" + at(i)};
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
    const auto text = read_text_file(file);
    if (!text) return Failure{"cannot read the key file " + file + " (" + text.reason() + ")"};
    return parse_key_script(*text, ScriptSource::file);
}

}  // namespace platform::headless
