// lavorel-po-table: compiles gettext catalogues (po/*.po) into a C++ table the programs link,
// so neither the window nor the page reads a catalogue at run time.
//
//   lavorel-po-table [--template SOURCES.pot] OUT.cpp LANG1.po [LANG2.po ...]
//
// Each catalogue's language is its file name without ".po". The header gives the plural
// rule (Plural-Forms); fuzzy and untranslated entries are left out (the English then
// stands); entries of each language are sorted by their English text in byte order, for a
// binary search, texts with plural forms in a table of their own. A catalogue that is not
// UTF-8, holds a NUL, translates nothing, translates a text the template (the sources'
// extraction) does not have, or whose translation takes other printf arguments than its
// English, is refused with its line and status 65.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/file_input.h"
#include "base/file_output.h"
#include "i18n/printf_format.h"

namespace {

constexpr std::string_view usage_text =
    "usage: lavorel-po-table [--template SOURCES.pot] OUT.cpp [LANG.po ...]\n"
    "       lavorel-po-table --help\n"
    "\n"
    "Compiles gettext catalogues into the C++ table the lesson links. With --template,\n"
    "every message id must be one of the template's (xgettext over the sources).\n"
    "\n"
    "Exit status: 0 done, 64 a bad command line, 65 a catalogue refused (file, line\n"
    "and reason on standard error), 73 a table that cannot be written.\n";

// Far more than any catalogue of the lesson; a larger file is no catalogue.
constexpr std::size_t catalogue_limit = 8 * 1024 * 1024;

struct Message {
    std::string english;
    std::string translation;
    int line = 0;  // of its msgid
};

// A text with a number: msgid, msgid_plural and msgstr[0], msgstr[1], ...
struct PluralMessage {
    std::string english;
    std::string english_plural;
    std::vector<std::string> forms;
    int line = 0;  // of its msgid
};

struct Catalogue {
    std::string language;
    std::vector<Message> messages;  // translated, not fuzzy: what the table holds
    std::vector<PluralMessage> plurals;
    std::vector<Message> every_id;  // every message id but the header's, translated or not
    // The Plural-Forms header; without one, gettext's own default (English's rule).
    std::size_t form_count = 2;
    std::string form_expression = "n != 1";
};

// One entry as it is read: its strings so far, and which of them a continued "..." line adds to.
struct PendingEntry {
    enum class Field { none, msgid, msgid_plural, msgstr, form, other } field = Field::none;
    std::string msgid, msgid_plural, msgstr;
    std::vector<std::string> forms;
    bool fuzzy = false;
    bool have_entry = false;

    bool is_plural() const { return !msgid_plural.empty() || !forms.empty(); }
};

// The text of one quoted po string ("..."), its escapes resolved; false when malformed.
bool unquote(const std::string& line, std::size_t start, std::string& out) {
    std::size_t i = line.find('"', start);
    if (i == std::string::npos) return false;
    for (++i; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') return line.find_first_not_of(" \t\r", i + 1) == std::string::npos;
        if (c != '\\') {
            out += c;
            continue;
        }
        if (++i == line.size()) return false;
        switch (line[i]) {
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        default: return false;
        }
    }
    return false;
}

// The plural lines of an entry, `msgid_plural "..."` and `msgstr[N] "..."` (N counting up
// from 0). True when `line` is one of them; `ok` then says whether it could be read.
bool read_plural_line(const std::string& line, std::size_t first, PendingEntry& entry, bool& ok) {
    using Field = PendingEntry::Field;
    if (line.compare(first, 13, "msgid_plural ") == 0) {
        ok = entry.field == Field::msgid && entry.msgid_plural.empty();
        entry.field = Field::msgid_plural;
        ok = unquote(line, first + 12, entry.msgid_plural) && ok;
        return true;
    }
    if (line.compare(first, 7, "msgstr[") != 0) return false;
    const std::size_t close = line.find(']', first + 7);
    const std::string index = close == std::string::npos ? "" : line.substr(first + 7, close - first - 7);
    ok = !index.empty() && index.find_first_not_of("0123456789") == std::string::npos && index.size() < 3 &&
         std::stoul(index) == entry.forms.size() && !entry.msgid_plural.empty();
    if (!ok) return true;
    entry.field = Field::form;
    entry.forms.emplace_back();
    ok = unquote(line, close + 1, entry.forms.back());
    return true;
}

// The Plural-Forms line of a catalogue's header ("nplurals=2; plural=(n > 1);"), if it has one.
// The expression is gettext's, in C; it is kept to what such an expression holds (n, numbers,
// operators and parentheses), so the table compiles it as it stands.
bool read_plural_forms(const std::string& header, Catalogue& catalogue, std::string& error) {
    const std::size_t at = header.find("Plural-Forms:");
    if (at == std::string::npos) return true;
    const std::string line = header.substr(at, header.find('\n', at) - at);
    const std::size_t count_at = line.find("nplurals="), rule_at = line.find("plural=", count_at + 9);
    const std::size_t rule_end = line.rfind(';');
    error = "cannot read its Plural-Forms: " + line;
    if (count_at == std::string::npos || rule_at == std::string::npos || rule_end == std::string::npos ||
        rule_end < rule_at)
        return false;
    const std::string count = line.substr(count_at + 9, line.find(';', count_at) - count_at - 9);
    if (count.empty() || count.size() > 1 || count.find_first_not_of("123456789") != std::string::npos) return false;
    catalogue.form_count = std::stoul(count);
    catalogue.form_expression = line.substr(rule_at + 7, rule_end - rule_at - 7);
    int depth = 0;
    for (const char c : catalogue.form_expression) {
        depth += c == '(' ? 1 : c == ')' ? -1 : 0;
        if (depth < 0 || std::string_view("n0123456789 ?:()<>=!&|%+-*/").find(c) == std::string_view::npos)
            return false;
    }
    if (depth != 0 || catalogue.form_expression.find('n') == std::string::npos) return false;
    error.clear();
    return true;
}

// Each plural text has as many forms as the header says; the same English is translated once.
bool check_catalogue(const std::filesystem::path& file, const Catalogue& catalogue, std::string& error) {
    for (const auto& plural : catalogue.plurals) {
        if (plural.forms.size() != catalogue.form_count) {
            error = file.string() + ": \"" + plural.english + "\" has " + std::to_string(plural.forms.size()) +
                    " plural forms, the header " + std::to_string(catalogue.form_count);
            return false;
        }
    }
    std::vector<std::string> english;
    for (const auto& message : catalogue.messages) english.push_back(message.english);
    for (const auto& plural : catalogue.plurals) english.push_back(plural.english);
    std::sort(english.begin(), english.end());
    const auto twice = std::adjacent_find(english.begin(), english.end());
    if (twice != english.end()) {
        error = file.string() + ": \"" + *twice + "\" is translated twice";
        return false;
    }
    return true;
}

// The line (from 1) of byte `offset` in `text`.
int line_of(std::string_view text, std::size_t offset) {
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

// A catalogue is UTF-8 text: the reason, with its line, for a NUL or a byte
// sequence that is not UTF-8 (a Latin-1 file, say).
bool check_encoding(const std::string& file, std::string_view text, std::string& error) {
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == 0) {
            error = file + ":" + std::to_string(line_of(text, i)) + ": a NUL byte";
            return false;
        }
        std::size_t length = byte < 0x80                   ? 1
                             : byte >= 0xC2 && byte < 0xE0 ? 2
                             : byte >= 0xE0 && byte < 0xF0 ? 3
                             : byte >= 0xF0 && byte < 0xF5 ? 4
                                                           : 0;
        bool whole = length != 0 && i + length <= text.size();
        for (std::size_t k = 1; whole && k < length; ++k)
            whole = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        // Overlong three- and four-byte forms, UTF-16 surrogates and code points past U+10FFFF.
        if (whole && length >= 3) {
            const auto next = static_cast<unsigned char>(text[i + 1]);
            whole = !(byte == 0xE0 && next < 0xA0) && !(byte == 0xED && next >= 0xA0) &&
                    !(byte == 0xF0 && next < 0x90) && !(byte == 0xF4 && next >= 0x90);
        }
        if (!whole) {
            error = file + ":" + std::to_string(line_of(text, i)) + ": not UTF-8 (the catalogue's encoding must be)";
            return false;
        }
        i += length;
    }
    return true;
}

// Reads one catalogue; false, with a message naming the line, when it cannot be read.
// A template (`is_template`) has no plural rule of its own, only gettext's placeholder.
bool read_catalogue(const std::filesystem::path& file, Catalogue& catalogue, std::string& error,
                    bool is_template = false) {
    using Field = PendingEntry::Field;
    const auto text = base::read_regular_file(file, catalogue_limit);
    if (!text) {
        error = "cannot read " + text.reason();
        return false;
    }
    if (!check_encoding(file.string(), *text, error)) return false;
    std::istringstream in(*text);
    catalogue.language = file.stem().string();
    PendingEntry entry;
    bool header_ok = true;
    int msgid_line = 0;
    auto finish = [&] {
        if (entry.have_entry && !entry.msgid.empty()) catalogue.every_id.push_back({entry.msgid, "", msgid_line});
        const bool translated = entry.is_plural() ? std::none_of(entry.forms.begin(), entry.forms.end(),
                                                                 [](const std::string& form) { return form.empty(); })
                                                  : !entry.msgstr.empty();
        if (entry.have_entry && entry.msgid.empty() && !entry.is_plural())
            header_ok = is_template || read_plural_forms(entry.msgstr, catalogue, error);
        else if (entry.have_entry && translated && !entry.fuzzy && entry.is_plural())
            catalogue.plurals.push_back({entry.msgid, entry.msgid_plural, entry.forms, msgid_line});
        else if (entry.have_entry && translated && !entry.fuzzy)
            catalogue.messages.push_back({entry.msgid, entry.msgstr, msgid_line});
        entry = PendingEntry{};
    };
    std::string line;
    int number = 0;
    while (std::getline(in, line) && header_ok) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto first = line.find_first_not_of(" \t");
        if (first == std::string::npos) {
            finish();
            continue;
        }
        bool ok = true;
        const bool after_strings =
            entry.field == Field::msgstr || entry.field == Field::form || entry.field == Field::other;
        if (line[first] == '#') {
            // A comment after an entry's strings starts the next entry.
            if (after_strings) finish();
            if (line.compare(first, 2, "#,") == 0 && line.find("fuzzy") != std::string::npos) entry.fuzzy = true;
            continue;
        } else if (line.compare(first, 6, "msgid ") == 0) {
            if (after_strings) finish();
            entry.have_entry = true;
            msgid_line = number;
            entry.field = Field::msgid;
            ok = unquote(line, first + 5, entry.msgid);
        } else if (line.compare(first, 7, "msgstr ") == 0) {
            ok = entry.field == Field::msgid;
            entry.field = Field::msgstr;
            ok = unquote(line, first + 6, entry.msgstr) && ok;
        } else if (read_plural_line(line, first, entry, ok)) {
        } else if (line[first] == '"') {
            switch (entry.field) {
            case Field::msgid: ok = unquote(line, first, entry.msgid); break;
            case Field::msgid_plural: ok = unquote(line, first, entry.msgid_plural); break;
            case Field::msgstr: ok = unquote(line, first, entry.msgstr); break;
            case Field::form: ok = unquote(line, first, entry.forms.back()); break;
            case Field::none: ok = false; break;
            case Field::other: break;
            }
        } else {
            // msgctxt: a form the lesson does not use.
            entry.field = Field::other;
            entry.have_entry = false;
        }
        if (!ok) {
            error = file.string() + ":" + std::to_string(number) + ": cannot read this line";
            return false;
        }
    }
    finish();
    if (!header_ok) {
        error = file.string() + ": " + error;
        return false;
    }
    auto by_english = [](const auto& a, const auto& b) { return a.english < b.english; };
    std::sort(catalogue.messages.begin(), catalogue.messages.end(), by_english);
    std::sort(catalogue.plurals.begin(), catalogue.plurals.end(), by_english);
    return check_catalogue(file, catalogue, error);
}

// Each translation takes the printf arguments its English takes, in order,
// since the code hands both the same ones: msgstr, and each plural form
// msgstr[i] against its msgid (i = 0) or msgid_plural (the others).
bool check_conversions(const std::string& file, const Catalogue& catalogue, std::string& error) {
    const auto check = [&](const std::string& english, const std::string& translation, int line) {
        const auto same = i18n::same_printf_arguments(english, translation);
        if (!same) error = file + ":" + std::to_string(line) + ": " + same.reason();
        return same.ok();
    };
    for (const auto& message : catalogue.messages)
        if (!check(message.english, message.translation, message.line)) return false;
    for (const auto& plural : catalogue.plurals) {
        for (std::size_t i = 0; i < plural.forms.size(); ++i)
            if (!check(i == 0 ? plural.english : plural.english_plural, plural.forms[i], plural.line)) return false;
    }
    return true;
}

// Every message id is a text of the sources: one the template does not have
// is a text the lesson never shows (a typo, or a text since changed).
bool check_known(const std::string& file, const Catalogue& catalogue, const std::set<std::string>& known,
                 std::string& error) {
    for (const auto& message : catalogue.every_id) {
        if (!known.count(message.english)) {
            error = file + ":" + std::to_string(message.line) + ": \"" + message.english.substr(0, 60) +
                    "\" is no text of the sources";
            return false;
        }
    }
    return true;
}

// A catalogue that translates nothing is a mistake (an empty or wrong file).
bool check_not_empty(const std::string& file, const Catalogue& catalogue, std::string& error) {
    if (!catalogue.messages.empty() || !catalogue.plurals.empty()) return true;
    error = file + ":1: translates no message";
    return false;
}

// A C++ string literal of `text`: bytes beyond ASCII as octal escapes, so the table
// compiles the same whatever the compiler takes the source's encoding to be.
std::string literal(const std::string& text) {
    std::string out = "\"";
    for (const unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c < 32 || c >= 127) {
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\%03o", c);
            out += escape;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// The plural tables of catalogue `i`: its rule as a function, each text's forms, its entries.
void write_plurals(std::ostringstream& out, std::size_t i, const Catalogue& catalogue) {
    out << "unsigned long form_of_" << i << "([[maybe_unused]] unsigned long n) { return (" << catalogue.form_expression
        << "); }\n\n";
    for (std::size_t k = 0; k < catalogue.plurals.size(); ++k) {
        out << "const char* const forms_" << i << "_" << k << "[] = {";
        for (const auto& form : catalogue.plurals[k].forms) out << "\n    " << literal(form) << ",";
        out << "};\n";
    }
    out << "const PluralEntry plural_entries_" << i << "[] = {\n";
    for (std::size_t k = 0; k < catalogue.plurals.size(); ++k)
        out << "    {" << literal(catalogue.plurals[k].english) << ",\n     "
            << literal(catalogue.plurals[k].english_plural) << ", forms_" << i << "_" << k << "},\n";
    if (catalogue.plurals.empty()) out << "    {\"\", \"\", nullptr},\n";
    out << "};\n\n";
}

std::string table_source(const std::vector<Catalogue>& catalogues) {
    std::ostringstream out;
    out << "// Generated by lavorel-po-table from po/*.po; do not edit.\n"
           "#include \"i18n/catalogue_table.h\"\n\n"
           "// A plural rule is gettext's C expression as its catalogue spells it.\n"
           "#pragma GCC diagnostic ignored \"-Wparentheses\"\n\n"
           "namespace i18n::catalogue_data {\n\n"
           "namespace {\n\n";
    for (std::size_t i = 0; i < catalogues.size(); ++i) {
        const auto& catalogue = catalogues[i];
        out << "const Entry entries_" << i << "[] = {\n";
        for (const auto& message : catalogue.messages)
            out << "    {" << literal(message.english) << ",\n     " << literal(message.translation) << "},\n";
        if (catalogue.messages.empty()) out << "    {\"\", \"\"},\n";
        out << "};\n\n";
        write_plurals(out, i, catalogue);
    }
    out << "}  // namespace\n\n"
           "const Table tables[] = {\n";
    for (std::size_t i = 0; i < catalogues.size(); ++i)
        out << "    {" << literal(catalogues[i].language) << ", entries_" << i << ", " << catalogues[i].messages.size()
            << ", plural_entries_" << i << ", " << catalogues[i].plurals.size() << ", " << catalogues[i].form_count
            << ", form_of_" << i << "},\n";
    if (catalogues.empty()) out << "    {\"\", nullptr, 0, nullptr, 0, 0, nullptr},\n";
    out << "};\n"
           "const std::size_t table_count = "
        << catalogues.size()
        << ";\n\n"
           "}  // namespace i18n::catalogue_data\n";
    return out.str();
}

}  // namespace

int fail(const std::string& message, int status) {
    std::cerr << "lavorel-po-table: " << message << "\n";
    return status;
}

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::cout << usage_text;
        return 0;
    }
    std::optional<std::string> template_file;
    if (args.size() >= 2 && args[0] == "--template") {
        template_file = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.empty() || args[0].starts_with("-")) {
        std::cerr << usage_text;
        return 64;
    }
    const std::string out_file = args[0];
    std::set<std::string> known;
    if (template_file) {
        Catalogue sources;
        std::string error;
        if (!read_catalogue(*template_file, sources, error, true)) return fail(error, 65);
        for (const auto& message : sources.every_id) known.insert(message.english);
    }
    std::vector<Catalogue> catalogues;
    for (std::size_t i = 1; i < args.size(); ++i) {
        Catalogue catalogue;
        std::string error;
        const bool good = read_catalogue(args[i], catalogue, error) && check_not_empty(args[i], catalogue, error) &&
                          check_conversions(args[i], catalogue, error) &&
                          (!template_file || check_known(args[i], catalogue, known, error));
        if (!good) return fail(error, 65);
        catalogues.push_back(std::move(catalogue));
    }
    std::sort(catalogues.begin(), catalogues.end(),
              [](const Catalogue& a, const Catalogue& b) { return a.language < b.language; });
    const std::string source = table_source(catalogues);
    // Written only when it changed, so a touched catalogue rebuilds no more than it must;
    // only a regular file of a table's size is read to see.
    if (const auto old = base::read_regular_file(out_file, source.size()); old && *old == source) return 0;
    const auto written =
        base::write_whole_file(out_file, {reinterpret_cast<const std::uint8_t*>(source.data()), source.size()});
    if (!written) return fail("cannot write " + out_file + ": " + written.reason(), 73);
    return 0;
}
