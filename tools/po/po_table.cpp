// lavorel-po-table: compiles gettext catalogues (po/*.po) into a C++ table the programs link,
// so neither the window nor the page reads a catalogue at run time.
//
//   lavorel-po-table OUT.cpp LANG1.po [LANG2.po ...]
//
// Each catalogue's language is its file name without ".po". The header entry, fuzzy
// entries and untranslated entries are left out (the English then stands); entries of
// each language are sorted by their English text in byte order, for a binary search.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Message {
    std::string english;
    std::string translation;
};

struct Catalogue {
    std::string language;
    std::vector<Message> messages;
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

// Reads one catalogue; false, with a message naming the line, when it cannot be read.
bool read_catalogue(const std::filesystem::path& file, Catalogue& catalogue, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot read " + file.string();
        return false;
    }
    catalogue.language = file.stem().string();
    enum class Field { none, msgid, msgstr, other } field = Field::none;
    std::string msgid, msgstr;
    bool fuzzy = false, have_entry = false;
    auto finish = [&] {
        if (have_entry && !msgid.empty() && !msgstr.empty() && !fuzzy) catalogue.messages.push_back({msgid, msgstr});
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
    std::sort(catalogue.messages.begin(), catalogue.messages.end(),
              [](const Message& a, const Message& b) { return a.english < b.english; });
    const auto twice = std::adjacent_find(catalogue.messages.begin(), catalogue.messages.end(),
                                          [](const Message& a, const Message& b) { return a.english == b.english; });
    if (twice != catalogue.messages.end()) {
        error = file.string() + ": \"" + twice->english + "\" is translated twice";
        return false;
    }
    return true;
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
           "#include \"i18n/catalogue_table.h\"\n\n"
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
