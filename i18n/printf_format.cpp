// printf-style conversions read as the arguments they take, for checking translations at build and at run time.
#include "i18n/printf_format.h"

namespace i18n {
namespace {

// Lists the arguments for a failure's reason, as in "int, string"; a text that takes no arguments
// reads "none".
std::string joined(const std::vector<std::string>& arguments) {
    std::string text;
    for (const auto& argument : arguments) text += (text.empty() ? "" : ", ") + argument;
    return text.empty() ? "none" : text;
}

}  // namespace

base::Result<std::vector<std::string>> printf_arguments(std::string_view text) {
    std::vector<std::string> arguments;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') continue;
        // `start` stays on the '%' for the quote in a reason, while `i` moves on through the
        // directive. Each pass ends with `i` on the directive's last character, and the loop's ++i
        // steps past it.
        const std::size_t start = i++;
        if (i < text.size() && text[i] == '%') continue;
        const auto bad = [&](const char* why) {
            return base::Failure{std::string(why) + " \"" + std::string(text.substr(start, i + 1 - start)) + "\""};
        };
        while (i < text.size() && std::string_view("-+ #0'").find(text[i]) != std::string_view::npos) ++i;
        // The star's int goes in before the conversion's own argument, as printf reads them: "%*d"
        // gives "int", "int".
        if (i < text.size() && text[i] == '*') {
            arguments.emplace_back("int");
            ++i;
        } else {
            // Digits may be a width or an argument's position, and only a '$' after them tells:
            // "%5d" goes on, "%1$d" is refused with "%1$" quoted.
            const std::size_t digits = i;
            while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
            if (i < text.size() && text[i] == '$' && i > digits) return bad("a positional conversion");
        }
        if (i < text.size() && text[i] == '.') {
            ++i;
            if (i < text.size() && text[i] == '*') {
                arguments.emplace_back("int");
                ++i;
            } else {
                while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
            }
        }
        // The whole run of length letters is gathered here and judged after the conversion, so
        // "%hld" is refused for its length "hl" and "%ln" for its n.
        std::string length;
        while (i < text.size() && std::string_view("hljztL").find(text[i]) != std::string_view::npos)
            length += text[i++];
        if (i == text.size()) {
            --i;
            return bad("an unfinished conversion");
        }
        const char conversion = text[i];
        std::string argument;
        switch (conversion) {
        case 'd':
        case 'i': argument = "int"; break;
        case 'c': argument = "char"; break;
        case 'u':
        case 'o':
        case 'x':
        case 'X': argument = "unsigned"; break;
        case 'f':
        case 'F':
        case 'e':
        case 'E':
        case 'g':
        case 'G':
        case 'a':
        case 'A': argument = "double"; break;
        case 's': argument = "string"; break;
        case 'p': argument = "pointer"; break;
        case 'n': return bad("%n, which is never taken,");
        default: return bad("an unknown conversion");
        }
        if (length != "" && length != "h" && length != "hh" && length != "l" && length != "ll" && length != "j" &&
            length != "z" && length != "t" && length != "L") {
            return bad("an unknown length in");
        }
        // Flags and literal widths and precisions leave no trace, so a translation may change
        // them: "%5.2f" and "%f" both give "double". The length does count: "%ld" gives "l int",
        // which differs from "int".
        arguments.push_back(length.empty() ? argument : length + " " + argument);
    }
    return arguments;
}

base::Result<> same_printf_arguments(std::string_view english, std::string_view translation) {
    const auto wanted = printf_arguments(english);
    if (!wanted) return base::Failure{"the English has " + wanted.reason()};
    const auto given = printf_arguments(translation);
    if (!given) return base::Failure{"the translation has " + given.reason()};
    // Order matters as well as kind: "%s: %d" against "%d: %s" compares string, int with int,
    // string and fails. As positional conversions are refused too, a translation has to keep the
    // English order of its arguments.
    if (*given != *wanted) {
        return base::Failure{"the translation's conversions (" + joined(*given) + ") are not the English's (" +
                             joined(*wanted) + ")"};
    }
    return {};
}

}  // namespace i18n
