// Key scripts parsed into key codes: plain characters, backslash escapes and {NAME} keys.
#include "platform/headless/key_script.h"

#include "platform/keys.h"
#include "platform/program_options.h"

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
    default: return std::nullopt;
    }
}

std::string at(std::size_t position) { return " at character " + std::to_string(position + 1); }

}  // namespace

Result<std::vector<int>> parse_key_script(std::string_view script, ScriptSource source) {
    std::vector<int> codes;
    for (std::size_t i = 0; i < script.size(); ++i) {
        const char c = script[i];
        if (source == ScriptSource::file && (c == '\n' || c == '\r')) continue;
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

}  // namespace platform::headless
