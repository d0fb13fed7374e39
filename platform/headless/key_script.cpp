// Key scripts parsed into key codes: plain characters, backslash escapes and {NAME} keys.
#include "platform/headless/key_script.h"

#include <array>

namespace platform::headless {
namespace {

struct NamedKey {
    std::string_view name;
    int scan_code;
};

// Keys that arrive as 0 and then their scan code.
constexpr std::array named_keys = {
    NamedKey{"F1", 59},   NamedKey{"F2", 60},   NamedKey{"F3", 61},    NamedKey{"F4", 62},
    NamedKey{"F5", 63},   NamedKey{"F6", 64},   NamedKey{"F7", 65},    NamedKey{"F8", 66},
    NamedKey{"F9", 67},   NamedKey{"F10", 68},  NamedKey{"UP", 72},    NamedKey{"DOWN", 80},
    NamedKey{"LEFT", 75}, NamedKey{"RIGHT", 77}, NamedKey{"HOME", 71}, NamedKey{"END", 79},
    NamedKey{"PGUP", 73}, NamedKey{"PGDN", 81}, NamedKey{"INS", 82},   NamedKey{"DEL", 83},
};

std::optional<int> escaped_code(char c) {
    switch (c) {
    case 'e': return 27;
    case 'n': return 13;
    case 'b': return 8;
    case 't': return 9;
    case '\\': return '\\';
    case '{': return '{';
    default: return std::nullopt;
    }
}

std::optional<int> scan_code(std::string_view name) {
    for (const auto& key : named_keys) {
        if (key.name == name) return key.scan_code;
    }
    return std::nullopt;
}

std::string at(std::size_t position) { return " at character " + std::to_string(position + 1); }

}  // namespace

std::optional<std::vector<int>> parse_key_script(std::string_view script, std::string& error,
                                                 ScriptSource source) {
    std::vector<int> codes;
    for (std::size_t i = 0; i < script.size(); ++i) {
        const char c = script[i];
        if (source == ScriptSource::file && (c == '\n' || c == '\r')) continue;
        if (c == '\\') {
            if (i + 1 == script.size()) {
                error = "key script ends in a lone backslash (write \\\\ for a backslash)";
                return std::nullopt;
            }
            const auto code = escaped_code(script[i + 1]);
            if (!code) {
                error = "unknown escape \\" + std::string(1, script[i + 1]) + " in key script" + at(i);
                return std::nullopt;
            }
            codes.push_back(*code);
            ++i;
        } else if (c == '{') {
            const auto close = script.find('}', i + 1);
            if (close == std::string_view::npos) {
                error = "unclosed { in key script" + at(i) + " (write \\{ for a brace)";
                return std::nullopt;
            }
            const auto name = script.substr(i + 1, close - i - 1);
            const auto code = scan_code(name);
            if (!code) {
                error = "unknown key {" + std::string(name) + "} in key script" + at(i);
                return std::nullopt;
            }
            codes.push_back(0);
            codes.push_back(*code);
            i = close;
        } else {
            // Characters are the 8-bit codes of the lesson's code page.
            codes.push_back(static_cast<unsigned char>(c));
        }
    }
    return codes;
}

}  // namespace platform::headless
