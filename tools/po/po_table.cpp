// lavorel-po-table: compiles gettext catalogues (po/*.po) into a C++ table the programs link,
// so neither the window nor the page reads a catalogue at run time.
//
//   lavorel-po-table OUT.cpp LANG1.po [LANG2.po ...]
//
// Each catalogue's language is its file name without ".po". The header gives the plural
// rule (Plural-Forms); fuzzy and untranslated entries are left out (the English then
// stands); entries of each language are sorted by their English text in byte order, for a
// binary search, texts with plural forms in a table of their own.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

struct Message {
    std::string english;
    std::string translation;
};

// A text with a number: msgid, msgid_plural and msgstr[0], msgstr[1], ...
struct PluralMessage {
    std::string english;
    std::string english_plural;
    std::vector<std::string> forms;
};

struct Catalogue {
    std::string language;
    std::vector<Message> messages;
    std::vector<PluralMessage> plurals;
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

// Reads one catalogue; false, with a message naming the line, when it cannot be read.
bool read_catalogue(const std::filesystem::path& file, Catalogue& catalogue, std::string& error) {
    using Field = PendingEntry::Field;
    std::ifstream in(file);
    if (!in) {
        error = "cannot read " + file.string();
        return false;
    }
    catalogue.language = file.stem().string();
    PendingEntry entry;
    bool header_ok = true;
    auto finish = [&] {
        const bool translated = entry.is_plural() ? std::none_of(entry.forms.begin(), entry.forms.end(),
                                                                 [](const std::string& form) { return form.empty(); })
                                                  : !entry.msgstr.empty();
        if (entry.have_entry && entry.msgid.empty() && !entry.is_plural())
            header_ok = read_plural_forms(entry.msgstr, catalogue, error);
        else if (entry.have_entry && translated && !entry.fuzzy && entry.is_plural())
            catalogue.plurals.push_back({entry.msgid, entry.msgid_plural, entry.forms});
        else if (entry.have_entry && translated && !entry.fuzzy)
            catalogue.messages.push_back({entry.msgid, entry.msgstr});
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
           "#include \"platform/catalogue_table.h\"\n\n"
           "// A plural rule is gettext's C expression as its catalogue spells it.\n"
           "#pragma GCC diagnostic ignored \"-Wparentheses\"\n\n"
           "namespace platform::catalogue_data {\n\n"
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
           "}  // namespace platform::catalogue_data\n";
    return out.str();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: lavorel-po-table OUT.cpp [LANG.po ...]\n";
        return 64;
    }
    std::vector<Catalogue> catalogues;
    for (int i = 2; i < argc; ++i) {
        Catalogue catalogue;
        std::string error;
        if (!read_catalogue(argv[i], catalogue, error)) {
            std::cerr << "lavorel-po-table: " << error << "\n";
            return 65;
        }
        catalogues.push_back(std::move(catalogue));
    }
    std::sort(catalogues.begin(), catalogues.end(),
              [](const Catalogue& a, const Catalogue& b) { return a.language < b.language; });
    const std::string source = table_source(catalogues);
    // Written only when it changed, so a touched catalogue rebuilds no more than it must.
    {
        std::ifstream old(argv[1], std::ios::binary);
        std::ostringstream previous;
        previous << old.rdbuf();
        if (old && previous.str() == source) return 0;
    }
    std::ofstream out(argv[1], std::ios::binary);
    out << source;
    if (!out.flush()) {
        std::cerr << "lavorel-po-table: cannot write " << argv[1] << "\n";
        return 73;
    }
    return 0;
}
