// lavorel-po-table: compiles gettext catalogues (po/*.po) into a C++ table the programs link,
// so neither the window nor the page reads a catalogue at run time.
//
//   lavorel-po-table [--template SOURCES.pot] OUT.cpp LANG1.po [LANG2.po ...]
//
// Each catalogue's language is its file name without ".po". The header entry, fuzzy
// entries and untranslated entries are left out (the English then stands); entries of
// each language are sorted by their English text in byte order, for a binary search.
// A catalogue that is not UTF-8, holds a NUL, translates nothing, translates a text
// the template (the sources' extraction) does not have, or whose translation takes
// other printf arguments than its English, is refused with its line and status 65.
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

#include "platform/file_input.h"
#include "platform/file_output.h"
#include "platform/printf_format.h"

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

struct Catalogue {
    std::string language;
    std::vector<Message> messages;  // translated, not fuzzy: what the table holds
    std::vector<Message> every_id;  // every message id but the header's, translated or not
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
bool read_catalogue(const std::filesystem::path& file, Catalogue& catalogue, std::string& error) {
    const auto text = platform::read_regular_file(file, catalogue_limit);
    if (!text) {
        error = "cannot read " + text.reason();
        return false;
    }
    if (!check_encoding(file.string(), *text, error)) return false;
    std::istringstream in(*text);
    catalogue.language = file.stem().string();
    enum class Field { none, msgid, msgstr, other } field = Field::none;
    std::string msgid, msgstr;
    bool fuzzy = false, have_entry = false;
    int msgid_line = 0;
    auto finish = [&] {
        if (have_entry && !msgid.empty()) catalogue.every_id.push_back({msgid, msgstr, msgid_line});
        if (have_entry && !msgid.empty() && !msgstr.empty() && !fuzzy) {
            catalogue.messages.push_back({msgid, msgstr, msgid_line});
        }
        msgid.clear();
        msgstr.clear();
        fuzzy = false;
        have_entry = false;
        field = Field::none;
    };
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto first = line.find_first_not_of(" \t");
        if (first == std::string::npos) {
            finish();
            continue;
        }
        bool ok = true;
        if (line[first] == '#') {
            // A comment after an entry's strings starts the next entry.
            if (field == Field::msgstr || field == Field::other) finish();
            if (line.compare(first, 2, "#,") == 0 && line.find("fuzzy") != std::string::npos) fuzzy = true;
            continue;
        } else if (line.compare(first, 6, "msgid ") == 0) {
            if (field == Field::msgstr || field == Field::other) finish();
            have_entry = true;
            msgid_line = number;
            field = Field::msgid;
            ok = unquote(line, first + 5, msgid);
        } else if (line.compare(first, 7, "msgstr ") == 0) {
            field = Field::msgstr;
            ok = unquote(line, first + 6, msgstr);
        } else if (line[first] == '"') {
            if (field == Field::msgid)
                ok = unquote(line, first, msgid);
            else if (field == Field::msgstr)
                ok = unquote(line, first, msgstr);
            else if (field == Field::none)
                ok = false;
        } else {
            // msgctxt, msgid_plural, msgstr[n]: forms the lesson does not use.
            field = Field::other;
            have_entry = false;
        }
        if (!ok) {
            error = file.string() + ":" + std::to_string(number) + ": cannot read this line";
            return false;
        }
    }
    finish();
    std::stable_sort(catalogue.messages.begin(), catalogue.messages.end(),
                     [](const Message& a, const Message& b) { return a.english < b.english; });
    const auto twice = std::adjacent_find(catalogue.messages.begin(), catalogue.messages.end(),
                                          [](const Message& a, const Message& b) { return a.english == b.english; });
    if (twice != catalogue.messages.end()) {
        error = file.string() + ":" + std::to_string(std::next(twice)->line) + ": \"" + twice->english +
                "\" is translated twice";
        return false;
    }
    return true;
}

// Each translation takes the printf arguments its English takes, in order,
// since the code hands both the same ones. A catalogue with plural forms
// checks each msgstr[i] here against its msgid (i = 0) or msgid_plural.
bool check_conversions(const std::string& file, const Catalogue& catalogue, std::string& error) {
    for (const auto& message : catalogue.messages) {
        if (const auto same = platform::same_printf_arguments(message.english, message.translation); !same) {
            error = file + ":" + std::to_string(message.line) + ": " + same.reason();
            return false;
        }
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
    if (!catalogue.messages.empty()) return true;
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

std::string table_source(const std::vector<Catalogue>& catalogues) {
    std::ostringstream out;
    out << "// Generated by lavorel-po-table from po/*.po; do not edit.\n"
           "#include \"platform/catalogue_table.h\"\n\n"
           "namespace platform::catalogue_data {\n\n"
           "namespace {\n\n";
    for (std::size_t i = 0; i < catalogues.size(); ++i) {
        const auto& catalogue = catalogues[i];
        out << "const Entry entries_" << i << "[] = {\n";
        for (const auto& message : catalogue.messages)
            out << "    {" << literal(message.english) << ",\n     " << literal(message.translation) << "},\n";
        if (catalogue.messages.empty()) out << "    {\"\", \"\"},\n";
        out << "};\n\n";
    }
    out << "}  // namespace\n\n"
           "const Table tables[] = {\n";
    for (std::size_t i = 0; i < catalogues.size(); ++i)
        out << "    {" << literal(catalogues[i].language) << ", entries_" << i << ", " << catalogues[i].messages.size()
            << "},\n";
    if (catalogues.empty()) out << "    {\"\", nullptr, 0},\n";
    out << "};\n"
           "const std::size_t table_count = "
        << catalogues.size()
        << ";\n\n"
           "}  // namespace platform::catalogue_data\n";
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
        if (!read_catalogue(*template_file, sources, error)) return fail(error, 65);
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
    if (const auto old = platform::read_regular_file(out_file, source.size()); old && *old == source) return 0;
    const auto written =
        platform::write_whole_file(out_file, {reinterpret_cast<const std::uint8_t*>(source.data()), source.size()});
    if (!written) return fail("cannot write " + out_file + ": " + written.reason(), 73);
    return 0;
}
