// The command line of the lesson's programs: one rule for every option, and the values echoed safely.
//
//     const OptionSpec known_options[] = {{"--scene", true}, {"--help", false}};
//     const auto options = parse_options(argc, argv, known_options);
//     if (!options) fail(options.reason());
//     if (options->given("--help")) ...
//     if (const auto* scene = options->value("--scene")) ...
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/result.h"

namespace cli {

struct OptionSpec {
    std::string_view name;  // "--scene"
    bool takes_value;
    std::string_view alias = {};  // "-h"
};

class ParsedOptions {
public:
    bool given(std::string_view name) const { return values_.count(std::string(name)) != 0; }
    // The option's value; nullptr when it was not given.
    const std::string* value(std::string_view name) const;

private:
    friend base::Result<ParsedOptions> parse_options(int argc, char** argv, std::span<const OptionSpec> known_options);
    std::map<std::string, std::string, std::less<>> values_;
};

// Every argument must be one of `known_options`, each at most once, and one that
// takes a value is followed by it. The reason names the first that breaks the
// rule (unknown, given twice, no value), as shown_value shows it.
base::Result<ParsedOptions> parse_options(int argc, char** argv, std::span<const OptionSpec> known_options);

// A value from outside as a message may show it: at most 60 characters,
// control characters and bytes that are not UTF-8 as \xNN, "..." when cut.
std::string shown_value(std::string_view value);

// A decimal number from 0 to `largest`, digits only (leading zeros taken, so
// "007" is 7); nullopt for anything else.
std::optional<int> decimal_number(std::string_view text, int largest);

// Sets the lesson's language: `option` (--lang) when given, else the one the
// environment names (language_of_environment); the reason when `option`
// names a language without a catalogue.
base::Result<> choose_language(const std::string* option);
// The languages --lang takes, as a usage writes them: "en|fr".
std::string language_choices();
// The lines of a usage text that tell of --lang, the description from column `column`.
std::string language_option_usage(std::size_t column);

}  // namespace cli
