// The translation catalogues of po/: every message id is a text of the sources, and every
// translation keeps its conversions, uses only characters the fonts draw and fits where its
// English is drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "graphics/fonts.h"
#include "graphics/graphics.h"
#include "platform/screen.h"
#include "tests/support/files.h"

namespace {

namespace fs = std::filesystem;

const fs::path source_dir = LAVOREL_SOURCE_DIR;

struct Message {
    std::string msgid;
    std::string msgid_plural;             // a text with a number: its English plural
    std::string msgstr;                   // the translation; msgstr[0] of a text with a number
    std::vector<std::string> more_forms;  // msgstr[1], msgstr[2], ...
    std::vector<std::string> comments;    // translators' comments, without "# "
    bool c_format = false;
    int line = 0;  // of its msgid in the file

    // Every form the translation has: one, or one for each plural form.
    std::vector<std::string> translations() const {
        std::vector<std::string> all{msgstr};
        all.insert(all.end(), more_forms.begin(), more_forms.end());
        return all;
    }
};

// The text of a quoted C string: "..." with \\ \" \n \t escapes.
std::string unquote(const std::string& quoted) {
    std::string out;
    const std::size_t end = quoted.rfind('"');
    for (std::size_t i = quoted.find('"') + 1; i < end; ++i) {
        if (quoted[i] != '\\') {
            out += quoted[i];
            continue;
        }
        const char e = quoted[++i];
        out += e == 'n' ? '\n' : e == 't' ? '\t' : e;
    }
    return out;
}

// The messages of a .po file, the header (empty msgid) first; obsolete entries ("#~") are skipped.
std::vector<Message> read_po(const fs::path& path) {
    std::vector<Message> messages;
    Message pending;
    std::string* target = nullptr;
    int number = 0;
    for (const std::string& line : test_support::read_lines(path)) {
        ++number;
        const bool after_strings = target && target != &pending.msgid && target != &pending.msgid_plural;
        if (line.rfind("msgid ", 0) == 0) {
            pending.msgid = unquote(line);
            pending.line = number;
            target = &pending.msgid;
        } else if (line.rfind("msgid_plural ", 0) == 0) {
            pending.msgid_plural = unquote(line);
            target = &pending.msgid_plural;
        } else if (line.rfind("msgstr ", 0) == 0 || line.rfind("msgstr[0] ", 0) == 0) {
            pending.msgstr = unquote(line);
            target = &pending.msgstr;
        } else if (line.rfind("msgstr[", 0) == 0) {
            pending.more_forms.push_back(unquote(line));
            target = &pending.more_forms.back();
        } else if (!line.empty() && line[0] == '"' && target) {
            *target += unquote(line);
        } else if (line.rfind("# ", 0) == 0 || line.rfind("#,", 0) == 0 || line.empty()) {
            if (after_strings) {
                messages.push_back(pending);
                pending = Message{};
                target = nullptr;
            }
            if (line.rfind("# ", 0) == 0) pending.comments.push_back(line.substr(2));
            if (line.rfind("#,", 0) == 0 && line.find("c-format") != std::string::npos) pending.c_format = true;
        }
    }
    if (target && target != &pending.msgid && target != &pending.msgid_plural) messages.push_back(pending);
    return messages;
}

std::vector<fs::path> catalogues() {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(source_dir / "po")) {
        if (entry.path().extension() == ".po") found.push_back(entry.path());
    }
    std::sort(found.begin(), found.end());
    return found;
}

std::string where(const fs::path& po, const Message& m) {
    return po.filename().string() + ":" + std::to_string(m.line) + " \"" + m.msgid + "\"";
}

// The printf conversions of a text, in order ("%%" is none).
std::vector<std::string> conversions(const std::string& text) {
    std::vector<std::string> found;
    static const std::regex conversion("%[-+ #0-9.]*[a-zA-Z%]");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), conversion); it != std::sregex_iterator(); ++it) {
        if (it->str() != "%%") found.push_back(it->str());
    }
    return found;
}

// The text as drawn for a wide case: numbers of three figures, the letter c.
std::string formatted(const std::string& format) {
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%' || i + 1 == format.size()) {
            out += format[i];
            continue;
        }
        const char c = format[++i];
        out += c == 'd' ? "120" : c == 'c' ? "c" : c == '%' ? "%" : "";
    }
    return out;
}

// A C string literal as the sources spell it.
std::string c_literal(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    return out + '"';
}

// The character literals of a source, in order: a caption held as a character array.
std::string character_literals(const std::string& source) {
    static const std::regex literal(R"('(\\.|[^'\\])')");
    std::string out;
    for (auto it = std::sregex_iterator(source.begin(), source.end(), literal); it != std::sregex_iterator(); ++it) {
        const std::string body = (*it)[1];
        out += body.size() == 2 ? body[1] : body[0];
    }
    return out;
}

TEST(Catalogue, ThereIsAFrenchOneWithAGettextHeader) {
    const auto messages = read_po(source_dir / "po/fr.po");
    ASSERT_FALSE(messages.empty());
    ASSERT_EQ(messages[0].msgid, "");
    const std::string& header = messages[0].msgstr;
    for (const char* field : {"Language: fr\n", "Content-Type: text/plain; charset=UTF-8\n",
                              "Plural-Forms: nplurals=2; plural=(n > 1);\n"}) {
        EXPECT_NE(header.find(field), std::string::npos) << field;
    }
}

// Every message id is a text as the sources draw it (a string literal, or for a caption
// typed out from a character array, its characters), every one is translated once, and
// every file POTFILES names exists.
TEST(Catalogue, EveryMessageIdIsATextOfTheSources) {
    std::vector<std::string> sources;
    for (const std::string& name : test_support::read_lines(source_dir / "po/POTFILES")) {
        if (name.empty() || name[0] == '#') continue;
        ASSERT_TRUE(fs::is_regular_file(source_dir / name)) << "POTFILES names " << name;
        sources.push_back(test_support::read_text(source_dir / name));
    }
    ASSERT_FALSE(sources.empty());
    for (const fs::path& po : catalogues()) {
        std::vector<std::string> seen;
        for (const Message& m : read_po(po)) {
            if (m.msgid.empty()) continue;
            EXPECT_EQ(std::count(seen.begin(), seen.end(), m.msgid), 0) << where(po, m) << " twice";
            seen.push_back(m.msgid);
            for (const std::string& form : m.translations())
                EXPECT_FALSE(form.empty()) << where(po, m) << " untranslated";
            const bool found = std::any_of(sources.begin(), sources.end(), [&](const std::string& source) {
                return source.find(c_literal(m.msgid)) != std::string::npos ||
                       character_literals(source).find(m.msgid) != std::string::npos;
            });
            EXPECT_TRUE(found) << where(po, m) << " is no text of the files POTFILES names";
            if (m.msgid_plural.empty()) continue;
            // A text with a number: its English plural is beside it in the sources, and it has
            // the two forms French and English count with.
            const bool plural_found = std::any_of(sources.begin(), sources.end(), [&](const std::string& source) {
                return source.find(c_literal(m.msgid) + ", " + c_literal(m.msgid_plural)) != std::string::npos;
            });
            EXPECT_TRUE(plural_found) << where(po, m) << ": plural \"" << m.msgid_plural << "\" not beside it";
            EXPECT_EQ(m.translations().size(), 2u) << where(po, m);
        }
    }
}

// printf-style texts keep their conversions in order, and are marked so that msgfmt checks them.
TEST(Catalogue, TranslationsKeepTheirConversions) {
    for (const fs::path& po : catalogues()) {
        for (const Message& m : read_po(po)) {
            if (m.msgid.empty()) continue;
            for (const std::string& form : m.translations())
                EXPECT_EQ(conversions(form), conversions(m.msgid)) << where(po, m) << " -> \"" << form << '"';
            if (!m.msgid_plural.empty()) {
                EXPECT_EQ(conversions(m.msgid_plural), conversions(m.msgid)) << where(po, m);
            }
            EXPECT_EQ(m.c_format, !conversions(m.msgid).empty()) << where(po, m) << ": c-format flag";
        }
    }
}

// A message that is not drawn at all: the page's words and the keys of its bar.
bool never_drawn(const Message& m) {
    return std::any_of(m.comments.begin(), m.comments.end(),
                       [](const std::string& c) { return c.starts_with("not drawn:"); });
}

// A label the build draws into a picture (art/maps), in every language.
bool in_a_picture(const Message& m) {
    return std::any_of(m.comments.begin(), m.comments.end(),
                       [](const std::string& c) { return c.starts_with("drawn into a picture:"); });
}

// What the fonts draw; the page shows its own words (never drawn) in the browser's fonts.
TEST(Catalogue, TranslationsUseOnlyCharactersTheFontsDraw) {
    const auto latin = graphics::fonts::latin_characters();
    for (const fs::path& po : catalogues()) {
        for (const Message& m : read_po(po)) {
            if (m.msgid.empty()) continue;
            for (const std::string& text : m.translations()) {
                for (std::size_t pos = 0; pos < text.size();) {
                    const char32_t c = graphics::fonts::next_character(text, pos);
                    const bool drawn = never_drawn(m) || (c >= 0x20 && c < 0x7F) ||
                                       std::find(latin.begin(), latin.end(), c) != latin.end() ||
                                       (c == '\n' && m.msgid.find('\n') != std::string::npos);
                    EXPECT_TRUE(drawn) << where(po, m) << ": U+" << std::hex << static_cast<unsigned>(c);
                }
                // The sources' messages end the way their English ends.
                EXPECT_EQ(text.ends_with('\n'), m.msgid.ends_with('\n')) << where(po, m);
            }
        }
    }
}

struct Placement {
    int font = -1;
    int size = 0;
    int x = 0;
    int step = 0;  // a typed-out caption's step; 0 for a line drawn whole
};

// Where the comments say a message is drawn: "drawn in SMALL_FONT 7 at x 0" or
// "typed out in SMALL_FONT 5 at x 0 step 15".
Placement placement_of(const Message& m) {
    static const std::regex drawn(R"((drawn|typed out) in (SMALL|DEFAULT)_FONT (\d+) at x (\d+)(?: step (\d+))?)");
    Placement p;
    for (const std::string& comment : m.comments) {
        std::smatch match;
        if (!std::regex_search(comment, match, drawn)) continue;
        p.font = match[2] == "SMALL" ? SMALL_FONT : DEFAULT_FONT;
        p.size = std::stoi(match[3]);
        p.x = std::stoi(match[4]);
        p.step = match[5].matched ? std::stoi(match[5]) : 0;
    }
    return p;
}

class DrawnCatalogue : public testing::Test {
protected:
    void SetUp() override {
        int driver = DETECT, mode = 0;
        initgraph(&driver, &mode, "");
    }
    void TearDown() override { closegraph(); }
};

bool on_text_screen(const Message& m) {
    return std::any_of(m.comments.begin(), m.comments.end(),
                       [](const std::string& c) { return c.find("text screen") != std::string::npos; });
}

// Nothing passes x 639: a line from its x, a typed-out caption to its last character. Every
// message of the screens says where it is drawn; the text screen's keep to one row of 80
// cells, the reason a picture is refused with its longest name around it. A message that is
// never drawn ("not drawn: ...") is left out.
TEST_F(DrawnCatalogue, TranslationsFitWhereTheirEnglishIsDrawn) {
    for (const fs::path& po : catalogues()) {
        for (const Message& m : read_po(po)) {
            // A picture's label is drawn by the build, whose tests check it fits its room.
            if (m.msgid.empty() || never_drawn(m) || in_a_picture(m)) continue;
            if (on_text_screen(m)) {
                std::string line = m.msgstr.ends_with('\n') ? m.msgstr.substr(0, m.msgstr.size() - 1) : m.msgstr;
                if (!line.starts_with("ShowBGI>")) line = "ShowBGI> deaddeer.bgi: " + line + ".";
                EXPECT_LE(graphics::fonts::character_count(line), 80) << where(po, m);
                continue;
            }
            const Placement p = placement_of(m);
            ASSERT_GE(p.font, 0) << where(po, m) << ": no comment says where it is drawn";
            settextstyle(p.font, HORIZ_DIR, p.size);
            for (const std::string& form : m.translations()) {
                const std::string text = formatted(form);
                int right = 0;
                if (p.step == 0) {
                    right = p.x + textwidth(text.c_str()) - 1;
                } else {
                    // The last character's own width, from its place on the grid.
                    std::size_t pos = 0, last = 0;
                    int count = 0;
                    while (pos < text.size()) {
                        last = pos;
                        graphics::fonts::next_character(text, pos);
                        ++count;
                    }
                    right = p.x + p.step * (count - 1) + textwidth(text.substr(last).c_str()) - 1;
                }
                EXPECT_LE(right, 639) << where(po, m) << " -> \"" << text << "\"";
            }
        }
    }
}

// The quiz keeps its letters: each answer line keeps (a) to (d) in order, so the right letter
// of each question still names the right answer.
TEST(Catalogue, QuizAnswersKeepTheirLetters) {
    for (const fs::path& po : catalogues()) {
        for (const Message& m : read_po(po)) {
            if (m.msgid.find("(a)") == std::string::npos) continue;
            std::size_t at = 0;
            for (const char* letter : {"(a)", "(b)", "(c)", "(d)"}) {
                const std::size_t found = m.msgstr.find(letter, at);
                ASSERT_NE(found, std::string::npos) << where(po, m) << " " << letter;
                at = found + 3;
            }
        }
    }
}

// The trade table's rows keep their columns: every count from 0 to 20 lands inside its box
// (outline at x 335 and 360).
TEST_F(DrawnCatalogue, TradeRowsKeepTheirCountsInTheBoxes) {
    static const std::regex row("^[A-Z]+ +20 +%d$");
    settextstyle(SMALL_FONT, HORIZ_DIR, 6);
    for (const fs::path& po : catalogues()) {
        int rows = 0;
        for (const Message& m : read_po(po)) {
            if (!std::regex_match(m.msgid, row)) continue;
            ++rows;
            for (int count = 0; count <= 20; ++count) {
                char text[128];
                std::snprintf(text, sizeof text, m.msgstr.c_str(), count);
                clearviewport();
                setcolor(WHITE);
                outtextxy(0, 100, text);
                int left = INT_MAX, right = INT_MIN;
                for (int y = 90; y < 130; ++y) {
                    for (int x = 250; x < platform::screen_width; ++x) {  // the count is the only ink right of x 250
                        if (platform::screen().at(x, y) == 0) continue;
                        left = std::min(left, x);
                        right = std::max(right, x);
                    }
                }
                EXPECT_TRUE(left >= 336 && right <= 359)
                    << where(po, m) << " " << count << ": ink x " << left << "-" << right;
            }
        }
        EXPECT_EQ(rows, 6) << po.filename();
    }
}

// The retake offer names the letter its language answers yes with.
TEST(Catalogue, TheFrenchRetakeOfferAsksForO) {
    for (const Message& m : read_po(source_dir / "po/fr.po")) {
        if (m.msgid != "Want to try the quiz again? (Y or N)") continue;
        EXPECT_NE(m.msgstr.find("(O ou N)"), std::string::npos) << m.msgstr;
        return;
    }
    FAIL() << "no retake offer in fr.po";
}

}  // namespace
