// One option rule for the lesson's programs, safe echoes of outside values, and the language choice.
#include "cli/program_options.h"

#include <algorithm>
#include <cstdio>

#include "i18n/catalogue.h"

namespace cli {
namespace {

// Counts characters as echoed, not bytes: a four-byte sequence and a \xNN escape each count as
// one, so a cut echo holds up to 240 bytes before the dots.
constexpr std::size_t shown_characters = 60;

// The length of the UTF-8 sequence at the start of `text`; 0 when it is none.
std::size_t utf8_length(std::string_view text) {
    // Needs a non-empty `text`; shown_value's loop condition sees to that.
    const auto lead = static_cast<unsigned char>(text[0]);
    // 0xC0 and 0xC1 could only begin overlong forms and 0xF5 upwards would pass U+10FFFF, so these
    // give 0, as does a stray continuation byte.
    const std::size_t length = lead < 0x80                   ? 1
                               : lead >= 0xC2 && lead < 0xE0 ? 2
                               : lead >= 0xE0 && lead < 0xF0 ? 3
                               : lead >= 0xF0 && lead < 0xF5 ? 4
                                                             : 0;
    // A sequence cut off by the end of the text must be refused here, before the loop reads past
    // it.
    if (length == 0 || length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 0;
    return length;
}

std::string hex_escape(unsigned char byte) {
    // Room for the backslash, the x, two digits and the closing NUL.
    char escape[5];
    std::snprintf(escape, sizeof escape, "\\x%02X", byte);
    return escape;
}

}  // namespace

// The pointer leads into the map, so it lasts no longer than this object. An option that takes no
// value yields an empty string when given.
const std::string* ParsedOptions::value(std::string_view name) const {
    const auto found = values_.find(name);
    return found == values_.end() ? nullptr : &found->second;
}

base::Result<ParsedOptions> parse_options(int argc, char** argv, std::span<const OptionSpec> known_options) {
    ParsedOptions parsed;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Without the test for an empty alias, an empty argument would match an option that has
        // none.
        const auto known = std::find_if(known_options.begin(), known_options.end(), [&](const OptionSpec& option) {
            return arg == option.name || (!option.alias.empty() && arg == option.alias);
        });
        if (known == known_options.end()) return base::Failure{"unknown option " + shown_value(arg)};
        // Stored under the full name even when the alias was typed, so the two together count as
        // given twice.
        const std::string name(known->name);
        if (parsed.given(name)) return base::Failure{name + " given twice"};
        if (!known->takes_value) {
            // Indexing alone inserts an empty value, which is what given() looks for.
            parsed.values_[name];
            continue;
        }
        if (i + 1 == argc) return base::Failure{name + " needs a value"};
        // The next argument is taken whatever it looks like: "--scene --help" gives --scene the
        // value "--help".
        parsed.values_[name] = argv[++i];
    }
    return parsed;
}

std::string shown_value(std::string_view value) {
    std::string shown;
    std::size_t characters = 0;
    while (!value.empty()) {
        // Tested only while text remains, so exactly 60 characters are shown without dots.
        if (characters == shown_characters) return shown + "...";
        const std::size_t length = utf8_length(value);
        const auto byte = static_cast<unsigned char>(value[0]);
        // A bad sequence gives up one byte only, so reading resumes at the next: 0xC3 followed by
        // "A" shows as \xC3A.
        if (length == 0 || byte < 0x20 || byte == 0x7F) {
            shown += hex_escape(byte);
            value.remove_prefix(1);
        } else {
            shown.append(value.substr(0, length));
            value.remove_prefix(length);
        }
        ++characters;
    }
    return shown;
}

std::optional<int> decimal_number(std::string_view text, int largest) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    long long number = 0;
    for (const char digit : text) {
        number = number * 10 + (digit - '0');
        // Stopping at the first excess keeps the product from overflowing however long the text:
        // with `largest` 255, "2560" ends at 256.
        if (number > largest) return std::nullopt;
    }
    return static_cast<int>(number);
}

base::Result<> choose_language(const std::string* option) {
    const std::string language = option ? *option : i18n::language_of_environment();
    if (i18n::set_language(language)) return {};
    std::string known;
    for (const auto& code : i18n::languages()) known += (known.empty() ? "" : " or ") + code;
    return base::Failure{"unknown language " + shown_value(language) + " (" + known + ")"};
}

std::string language_choices() {
    std::string choices;
    for (const auto& code : i18n::languages()) choices += (choices.empty() ? "" : "|") + code;
    return choices;
}

std::string language_option_usage(std::size_t column) {
    std::string first = "  --lang LANG";
    // Cuts as well as pads: the text is 13 characters, so `column` must be at least 14 to leave a
    // gap.
    first.resize(column, ' ');
    const std::string margin(column, ' ');
    return first + "the lesson in the language LANG (" + language_choices() + "); without\n" + margin +
           "it, the first of LANGUAGE the lesson has, else the locale's\n" + margin +
           "(LC_ALL, LC_MESSAGES, LANG), else English; in the C locale\n" + margin + "English\n";
}

}  // namespace cli
