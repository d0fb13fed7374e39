// The catalogues as the programs get them: the sources' template holds exactly the messages
// fr.po translates, lavorel-po-table compiles a catalogue exactly, and the lesson's
// language follows --lang or the locale.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

#include "lesson/lesson.h"
#include "i18n/catalogue.h"
#include "i18n/catalogue_table.h"
#include "tests/support/scripted_backend.h"
#include "tests/support/child_process.h"
#include "tests/support/files.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

const fs::path source_root = LAVOREL_SOURCE_DIR;

// The message ids of a .po or .pot file, the header's empty one left out; a text with a number
// as `singular" / plural "plural`, so that both of its English forms must match.
std::set<std::string> message_ids(const fs::path& path) {
    // A msgid's text may go on over several quoted lines, so an id is gathered from its `msgid`
    // line until the first line that is neither a further string nor a `msgid_plural`, in practice
    // the `msgstr`. Strings after that belong to the translation and are passed over. The lines
    // `msgid ""`, `"Two "`, `"parts"` give the one id `Two parts`. Being a set, the result holds a
    // repeated id once.
    std::set<std::string> ids;
    std::istringstream in(test_support::read_text(path));
    std::string line, id;
    bool in_id = false;
    // Emptiness can be judged only here, at the end of the id: the header and a text spread over
    // several lines both begin with `msgid ""`, and just the header is still empty when the id is
    // complete.
    auto finish = [&] {
        in_id = false;
        if (!id.empty()) ids.insert(id);
    };
    // Takes what stands between the line's first and last quote, so the same code serves `msgid
    // "..."`, `msgid_plural "..."` and a bare continued string. The last quote is searched from
    // the right because an escaped quote may stand inside the text.
    auto add_string = [&](const std::string& l) {
        const auto open = l.find('"'), close = l.rfind('"');
        for (std::size_t i = open + 1; i < close; ++i) {
            if (l[i] != '\\') {
                id += l[i];
                continue;
            }
            // Stepping over the escaped character here keeps it from being read again: the file's
            // `\\n` is a backslash followed by the letter n, not a line end. Apart from n and t,
            // the character after the backslash stands for itself, which covers `\"` and `\\`.
            const char e = l[++i];
            id += e == 'n' ? '\n' : e == 't' ? '\t' : e;
        }
    };
    while (std::getline(in, line)) {
        // The space after `msgid` matters: without it this branch would also take `msgid_plural`
        // lines, clear the singular and leave the plural as an id of its own.
        if (line.starts_with("msgid ")) {
            id.clear();
            in_id = true;
            add_string(line);
        } else if (in_id && line.starts_with("msgid_plural ")) {
            // The ids are printed between quotes when a check fails, so this joint makes a plural
            // one read `"%d pelt" / plural "%d pelts"` there. The expected texts in the template
            // test are written with the same joint and must change with it.
            id += "\" / plural \"";
            add_string(line);
        } else if (in_id && line.starts_with("\"")) {
            add_string(line);
        } else if (in_id) {
            finish();
        }
    }
    // An id on the file's last lines has no following line to end it.
    if (in_id) finish();
    return ids;
}

class PoTools : public test_support::ScratchFolderTest {
protected:
    // The language is state of the whole process and outlives a test, while the lookup test below
    // begins by requiring English.
    void TearDown() override { i18n::set_language("en"); }
    // Runs a program found on the PATH with these arguments, in `folder`; its exit status.
    static int run(const std::vector<std::string>& arguments, const fs::path& folder = ".",
                   const fs::path& errors = {}) {
        // What the child writes to its error output goes to the file `errors`, which the tests
        // read back to explain a failure or to check the reason given.
        return test_support::run_child(arguments, test_support::ChildOptions().on_path().in(folder).errors_to(errors))
            .status;
    }
};

// The build's own template (xgettext over po/POTFILES), the one po-update merges into po/.
TEST_F(PoTools, TheSourcesTemplateHoldsExactlyTheMessagesTheFrenchCatalogueTranslates) {
    const fs::path pot = LAVOREL_POT;
    ASSERT_TRUE(fs::exists(pot)) << pot << " is built with the catalogue (target lavorel_catalogue)";
    const auto extracted = message_ids(pot);
    const auto translated = message_ids(source_root / "po/fr.po");
    // Two empty sets would pass both loops at the end of this test, so an extraction that found
    // next to nothing must fail here.
    ASSERT_GT(extracted.size(), 150u);
    // The texts with a number, each with its English plural.
    for (const char* plural : {"YOU GOT %d QUESTION CORRECT.\" / plural \"YOU GOT %d QUESTIONS CORRECT.",
                               "YOU TRIED %d QUESTION.\" / plural \"YOU TRIED %d QUESTIONS.",
                               "YOU NOW OWN %d BEAVER PELTS.\" / plural \"YOU NOW OWN %d BEAVER PELTS."})
        EXPECT_TRUE(extracted.count(plural)) << plural;
    // Two one-way passes rather than one comparison of the sets, so that each stray message is
    // named together with the side it is missing from. Just the ids are compared: an entry of
    // fr.po whose msgstr is empty still counts as present here.
    for (const auto& id : extracted) EXPECT_TRUE(translated.count(id)) << "not in fr.po: \"" << id << '"';
    for (const auto& id : translated) EXPECT_TRUE(extracted.count(id)) << "no longer in the sources: \"" << id << '"';
}

// The compiled output is thrown away, as only msgfmt's verdict is wanted: `--check` looks at the
// header and at the format strings of entries marked c-format, among other things. Its complaints
// are printed if the status is not 0.
TEST_F(PoTools, MsgfmtChecksTheFrenchCatalogueClean) {
    EXPECT_EQ(
        run({"msgfmt", "--check", "-o", "/dev/null", (source_root / "po/fr.po").string()}, ".", folder_ / "errors"), 0)
        << test_support::read_text(folder_ / "errors");
}

// After the header the catalogue holds seven messages, of which four reach the table: three plain
// ones and `%d pelt` with its two forms. The fuzzy one, the untranslated one and the one with an
// empty second form stay out. No `--template` is given, so these invented texts are not held
// against the sources.
TEST_F(PoTools, ThePoTableKeepsEveryTranslationAndLeavesOutTheUnfinished) {
    const fs::path po = folder_ / "xx.po";
    // The stream is a temporary, destroyed at the end of this statement, so the file is flushed
    // and closed before the child process opens it.
    std::ofstream(po) << "# a translator's comment\n"
                         "msgid \"\"\n"
                         "msgstr \"\"\n"
                         "\"Language: xx\\n\"\n"
                         "\n"
                         "#: a.cpp:1\n"
                         "msgid \"Plain\"\n"
                         "msgstr \"Simple\"\n"
                         "\n"
                         "msgid \"\"\n"
                         "\"Two \"\n"
                         "\"parts\"\n"
                         "msgstr \"Deux \"\n"
                         "\"morceaux\"\n"
                         "\n"
                         "#, c-format\n"
                         "msgid \"\\\"%d\\\" \\\\ é\\n\"\n"
                         "msgstr \"« %d » \\\\ è\\n\"\n"
                         "\n"
                         "#, fuzzy\n"
                         "msgid \"Doubtful\"\n"
                         "msgstr \"Douteux\"\n"
                         "\n"
                         "msgid \"Untranslated\"\n"
                         "msgstr \"\"\n"
                         "\n"
                         "#, c-format\n"
                         "msgid \"%d pelt\"\n"
                         "msgid_plural \"%d pelts\"\n"
                         "msgstr[0] \"%d peau\"\n"
                         "msgstr[1] \"%d \"\n"
                         "\"peaux\"\n"
                         "\n"
                         "msgid \"%d half done\"\n"
                         "msgid_plural \"%d halves done\"\n"
                         "msgstr[0] \"%d moitié\"\n"
                         "msgstr[1] \"\"\n";
    const fs::path table = folder_ / "table.cpp";
    ASSERT_EQ(run({LAVOREL_PO_TABLE, table.string(), po.string()}), 0);
    const std::string out = test_support::read_text(table);
    // Three texts, one text with a number in two forms, and the rule that picks the form
    // (without a Plural-Forms header, English's: gettext's default).
    EXPECT_NE(out.find("{\"xx\", entries_0, 3, plural_entries_0, 1, 2, form_of_0}"), std::string::npos) << out;
    // A plural rule may ignore its number, as `plural=0` does for a language with a single form;
    // the attribute keeps the generated function free of an unused parameter warning in that case.
    EXPECT_NE(out.find("form_of_0([[maybe_unused]] unsigned long n) { return (n != 1); }"), std::string::npos) << out;
    // The second form was given in two strings, `"%d "` and `"peaux"`, so this also shows that
    // continued strings are joined inside a plural form.
    EXPECT_NE(out.find("forms_0_0[] = {\n    \"%d peau\",\n    \"%d peaux\",};"), std::string::npos) << out;
    EXPECT_NE(out.find("{\"%d pelt\",\n     \"%d pelts\", forms_0_0}"), std::string::npos) << out;
    // The search stops before the é on purpose. The table writes that letter as the octal escapes
    // of its UTF-8 bytes C3 A9, `\303\251`, so a search for the whole word would find nothing even
    // if the form were there, and the check would prove nothing.
    EXPECT_EQ(out.find("moiti"), std::string::npos) << "a form left untranslated leaves the text out";
    EXPECT_NE(out.find("{\"Plain\",\n     \"Simple\"}"), std::string::npos) << out;
    EXPECT_NE(out.find("{\"Two parts\",\n     \"Deux morceaux\"}"), std::string::npos) << out;
    // Quotes, backslashes and line ends escaped again; UTF-8 bytes as octal escapes.
    EXPECT_NE(out.find("{\"\\\"%d\\\" \\\\ \\303\\251\\n\",\n     \"\\302\\253 %d \\302\\273 \\\\ \\303\\250\\n\"}"),
              std::string::npos)
        << out;
    EXPECT_EQ(out.find("Douteux"), std::string::npos);
    EXPECT_EQ(out.find("Untranslated"), std::string::npos);

    // A line it cannot read is refused, naming the line; so are plural forms that do not
    // count as the header says, and a plural rule that is no expression of n.
    const struct {
        const char* po;
        const char* error;
    } refused[] = {
        {"msgid \"Broken\n", "xx.po:1: cannot read this line"},
        {"msgid \"a\"\nmsgid_plural \"b\"\nmsgstr[1] \"B\"\n", "xx.po:3: cannot read this line"},
        {"msgid \"a\"\nmsgstr[0] \"A\"\n", "xx.po:2: cannot read this line"},
        {"msgid \"\"\nmsgstr \"Plural-Forms: nplurals=3; plural=(n > 1);\\n\"\n\n"
         "msgid \"a\"\nmsgid_plural \"b\"\nmsgstr[0] \"A\"\nmsgstr[1] \"B\"\n",
         "\"a\" has 2 plural forms, the header 3"},
        {"msgid \"\"\nmsgstr \"Plural-Forms: nplurals=2; plural=system(n);\\n\"\n",
         "cannot read its Plural-Forms: Plural-Forms: nplurals=2; plural=system(n);"},
        {"msgid \"a\"\nmsgstr \"A\"\n\nmsgid \"a\"\nmsgid_plural \"b\"\nmsgstr[0] \"A\"\nmsgstr[1] \"B\"\n",
         "\"a\" is translated twice"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.po);
        // Opening the file empties it, so nothing of the previous case remains. `po` is the path
        // declared at the top of the test, `r.po` the case's text.
        std::ofstream(po) << r.po;
        // The exact status is asked for, not just any failure, so that a tool that crashed or did
        // not start cannot pass for one that refused its input.
        EXPECT_EQ(run({LAVOREL_PO_TABLE, table.string(), po.string()}, ".", folder_ / "errors"), 65);
        EXPECT_NE(test_support::read_text(folder_ / "errors").find(r.error), std::string::npos)
            << test_support::read_text(folder_ / "errors");
    }
}

TEST(CompiledCatalogue, FrenchIsLookedUpAndEnglishIsTheSourceItself) {
    // EXPECT_EQ on two `const char*` compares addresses, not letters. The text is therefore kept
    // in one variable: the same literal written twice need not have one address.
    const char* const english = "CORRECT";
    ASSERT_EQ(i18n::language(), "en");
    // English: the very text of the code, not a copy of it.
    EXPECT_EQ(i18n::translate(english), english);
    // From here to the switch back at the end, the lookups answer in French, so the steps of this
    // test depend on their order.
    ASSERT_TRUE(i18n::set_language("fr"));
    EXPECT_EQ(i18n::language(), "fr");
    EXPECT_STREQ(i18n::translate(english), "BRAVO\u00a0!");
    EXPECT_STREQ(_("\"father of waters\", as the native peoples called"),
                 "«\u00a0père des eaux\u00a0», comme les peuples autochtones");
    // A text with no translation stands as it is.
    const char* const unknown = "not a text of the lesson";
    // A miss hands back the very pointer passed in, so the result lives no longer than the text
    // given by the caller.
    EXPECT_EQ(i18n::translate(unknown), unknown);
    // An unknown language changes nothing.
    EXPECT_FALSE(i18n::set_language("de"));
    EXPECT_EQ(i18n::language(), "fr");
    EXPECT_TRUE(i18n::set_language("en"));
    EXPECT_EQ(i18n::translate(english), english);
    // English is listed although it is the source text itself. The whole list and its order are
    // compared, so a further catalogue in the build has to be added here. The extra parentheses
    // keep the macro from splitting its arguments at the comma inside the braces.
    EXPECT_EQ(i18n::languages(), (std::vector<std::string>{"en", "fr"}));
}

// The four values are handed over as arguments, so the test leaves the process's own environment
// alone. The cases fix this order: the locale is the first of LC_ALL, LC_MESSAGES and LANG that is
// neither unset nor empty; if it is C, POSIX or absent the answer is English; otherwise LANGUAGE
// is tried from left to right before the locale's own language. With `de:fr_CA:en` and en_US, de
// has no catalogue and fr_CA gives fr, so en is not reached.
TEST(CompiledCatalogue, TheLocaleAndLanguageNameTheLanguageAsForEveryGnuProgram) {
    const struct {
        // In the order of the function's parameters; nullptr is a variable that is not set, "" one
        // that is set to nothing.
        const char *language, *lc_all, *lc_messages, *lang;
        const char* chosen;
    } cases[] = {
        {nullptr, nullptr, nullptr, nullptr, "en"},
        {nullptr, nullptr, nullptr, "fr_FR.UTF-8", "fr"},
        {nullptr, nullptr, nullptr, "fr_CA", "fr"},
        {nullptr, nullptr, nullptr, "fr", "fr"},
        {nullptr, nullptr, nullptr, "fr@euro", "fr"},
        {nullptr, nullptr, nullptr, "en_GB.UTF-8", "en"},
        {nullptr, nullptr, nullptr, "de_DE.UTF-8", "en"},  // no German catalogue: English
        {nullptr, nullptr, nullptr, "C.UTF-8", "en"},
        {nullptr, nullptr, nullptr, "fry_NL", "en"},  // Frisian is not French
        {nullptr, nullptr, "fr_BE.UTF-8", "en_US.UTF-8", "fr"},
        {nullptr, nullptr, "en_US.UTF-8", "fr_FR.UTF-8", "en"},
        {nullptr, "fr_CH.UTF-8", "en_US.UTF-8", "en_US.UTF-8", "fr"},
        {nullptr, "C", "fr_FR.UTF-8", "fr_FR.UTF-8", "en"},  // LC_ALL decides over the others
        {nullptr, "", "", "fr_FR.UTF-8", "fr"},              // empty is unset
        // LANGUAGE: its first language the lesson has comes before the locale's own...
        {"fr", nullptr, nullptr, "en_US.UTF-8", "fr"},
        {"fr", nullptr, nullptr, "de_DE.UTF-8", "fr"},
        {"de:fr_CA:en", nullptr, nullptr, "en_US.UTF-8", "fr"},
        {"en:fr", nullptr, nullptr, "fr_FR.UTF-8", "en"},  // English is a language the lesson has
        {"de:it", nullptr, nullptr, "fr_FR.UTF-8", "fr"},  // none it has: the locale's
        {"::fr", nullptr, nullptr, "en_US.UTF-8", "fr"},
        {"", nullptr, nullptr, "fr_FR.UTF-8", "fr"},
        {"fr", "en_GB.UTF-8", "de_DE", "de_DE", "fr"},
        // ...but not in the C locale, nor with no locale at all.
        {"fr", nullptr, nullptr, "C", "en"},
        {"fr", nullptr, nullptr, "C.UTF-8", "en"},
        {"fr", "POSIX", nullptr, "fr_FR.UTF-8", "en"},
        {"fr", nullptr, nullptr, nullptr, "en"},
    };
    for (const auto& c : cases) {
        // Building a std::string from a null pointer is undefined, so an unset variable is shown
        // as `-`, which also tells it from an empty one in a failure's trace.
        auto shown = [](const char* value) { return std::string(value ? value : "-"); };
        SCOPED_TRACE("LANGUAGE " + shown(c.language) + " LC_ALL " + shown(c.lc_all) + " LC_MESSAGES " +
                     shown(c.lc_messages) + " LANG " + shown(c.lang));
        EXPECT_EQ(i18n::language_of_locale(c.language, c.lc_all, c.lc_messages, c.lang), c.chosen);
    }
}

}  // namespace

namespace {

// lavorel-po-table over one catalogue and a template of the sources' texts;
// its status and what it said.
struct TableRun {
    int status;
    std::string errors;
};

// Each run writes to the same table.cpp in the scratch folder, which lets a test check that a
// refused catalogue leaves an earlier table untouched.
class DamagedCatalogues : public test_support::ScratchFolderTest {
protected:
    // With no text, `name` is compiled as it stands.
    TableRun compile(const std::optional<std::string>& po_text, const std::string& name = "xx.po") {
        const auto po = folder_ / name;
        // An empty text and no text differ: "" makes an empty file, while nullopt writes nothing.
        // That matters for the FIFO below, where opening it for writing would wait for a reader.
        // The string is written by its length, so a NUL byte inside it reaches the file.
        if (po_text) std::ofstream(po, std::ios::binary) << *po_text;
        // The template has one plain text, one with two conversions and one plural. entries() does
        // not translate the plural and is still accepted, so a source text without a translation
        // is no reason to refuse a catalogue.
        std::ofstream(folder_ / "sources.pot") << "msgid \"\"\nmsgstr \"\"\n\n"
                                                  "msgid \"Plain\"\nmsgstr \"\"\n\n"
                                                  "#, c-format\nmsgid \"PELTS = %d, %s\"\nmsgstr \"\"\n\n"
                                                  "#, c-format\nmsgid \"%d pelt\"\nmsgid_plural \"%d pelts\"\n"
                                                  "msgstr[0] \"\"\nmsgstr[1] \"\"\n";
        const auto err = folder_ / "errors.txt";
        const auto ended = test_support::run_child({LAVOREL_PO_TABLE, "--template", (folder_ / "sources.pot").string(),
                                                    (folder_ / "table.cpp").string(), po.string()},
                                                   test_support::ChildOptions().errors_to(err));
        return {ended.status, test_support::read_text(err)};
    }
};

std::string entries(const std::string& plain, const std::string& pelts) {
    return "msgid \"\"\nmsgstr \"Language: xx\\n\"\n\n"
           "msgid \"Plain\"\nmsgstr \"" +
           plain + "\"\n\n#, c-format\nmsgid \"PELTS = %d, %s\"\nmsgstr \"" + pelts + "\"\n";
}

TEST_F(DamagedCatalogues, EachIsRefusedWithItsLineAndReasonAndTheGoodOneIsTaken) {
    // The undamaged catalogue goes first: it shows that the base text is accepted, so that a
    // refusal below comes from the change made in that case.
    const TableRun good = compile(entries("Simple", "PEAUX = %d, %s"));
    ASSERT_EQ(good.status, 0) << good.errors;
    // Kept for the end of the test, where the file must still be the same after all the refusals.
    const std::string table = test_support::read_text(folder_ / "table.cpp");
    EXPECT_NE(table.find("{\"xx\", entries_0, 2, "), std::string::npos) << table;

    struct Case {
        const char* what;
        // A std::string because one case contains a NUL byte, at which a C string would end.
        std::string po;
        const char* reason;
    };
    // Conversions are compared by type and position, since printf takes its arguments in order:
    // `%s : PEAUX = %d` gives (string, int) and is refused although nothing is missing. Conversion
    // faults name the msgid's line, 4 or 8, and bad bytes the line they stand on, 5. The Latin-1
    // literal is split because the `a` after `\xe7` is a hexadecimal digit and would join the
    // escape. The length 7 keeps what follows the NUL in `Sim\0ple`.
    const Case cases[] = {
        {"%d made %s", entries("Simple", "PEAUX = %s, %s"), "xx.po:8: the translation's conversions (string, string)"},
        {"%d made %n", entries("Simple", "PEAUX = %n, %s"), "xx.po:8: the translation has %n"},
        {"one dropped", entries("Simple", "PEAUX = %d"), "are not the English's (int, string)"},
        {"one added", entries("Simple", "PEAUX = %d, %s %d"), "(int, string, int)"},
        {"order changed", entries("Simple", "%s : PEAUX = %d"), "(string, int)"},
        {"a conversion in a plain text", entries("Simple %s", "PEAUX = %d, %s"), "xx.po:4: the translation's"},
        {"%n in a plain text", entries("Simple %n", "PEAUX = %d, %s"), "xx.po:4: the translation has %n"},
        {"a msgid no source has", entries("Simple", "PEAUX = %d, %s") + "\nmsgid \"Gone\"\nmsgstr \"Parti\"\n",
         "xx.po:11: \"Gone\" is no text of the sources"},
        {"a plural form changed",
         entries("Simple", "PEAUX = %d, %s") +
             "\nmsgid \"%d pelt\"\nmsgid_plural \"%d pelts\"\nmsgstr[0] \"%d peau\"\nmsgstr[1] \"%s peaux\"\n",
         "xx.po:11: the translation's conversions (string) are not the English's (int)"},
        {"an empty catalogue", "", "xx.po:1: translates no message"},
        {"only a header", "msgid \"\"\nmsgstr \"Language: xx\\n\"\n", "translates no message"},
        {"Latin-1",
         entries("Fran\xe7"
                 "ais",
                 "PEAUX = %d, %s"),
         "xx.po:5: not UTF-8"},
        {"a lone continuation byte", entries("\x80", "PEAUX = %d, %s"), "xx.po:5: not UTF-8"},
        {"a NUL in a msgstr", entries(std::string("Sim\0ple", 7), "PEAUX = %d, %s"), "xx.po:5: a NUL byte"},
        {"a broken line", "msgid \"Plain\nmsgstr \"x\"\n", "xx.po:1: cannot read this line"},
    };
    for (const auto& c : cases) {
        const TableRun run = compile(c.po);
        EXPECT_EQ(run.status, 65) << c.what << ": " << run.errors;
        EXPECT_NE(run.errors.find(c.reason), std::string::npos) << c.what << ": " << run.errors;
    }
    // Nothing that is a regular file of text: refused at once, never read.
    fs::create_directories(folder_ / "folder.po");
    // Opening a FIFO with no writer for reading normally blocks, and /dev/zero has no end, so a
    // tool that tried to read either would hang rather than report an error.
    ASSERT_EQ(::mkfifo((folder_ / "fifo.po").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", folder_ / "zero.po");
    for (const char* name : {"folder.po", "fifo.po", "zero.po", "missing.po"}) {
        // nullopt leaves the prepared folder, FIFO and link as they are; missing.po is never
        // created and must give the same message.
        const TableRun run = compile(std::nullopt, name);
        EXPECT_EQ(run.status, 65) << name << ": " << run.errors;
        EXPECT_NE(run.errors.find(std::string("cannot read ") + (folder_ / name).string()), std::string::npos)
            << run.errors;
    }
    // The table of the good run stands through every refusal.
    EXPECT_EQ(test_support::read_text(folder_ / "table.cpp"), table);
}

// The child runs inside the scratch folder so that, if `--help` were taken for the name of the
// output file, that file would turn up there and fail the last check. The usage must come on the
// standard output, not with the errors.
TEST_F(DamagedCatalogues, HelpIsUsageAndStatusZeroAndWritesNoFile) {
    const auto ended = test_support::run_child({LAVOREL_PO_TABLE, "--help"},
                                               test_support::ChildOptions().in(folder_).output_to(folder_ / "out"));
    EXPECT_EQ(ended.status, 0);
    EXPECT_NE(test_support::read_text(folder_ / "out").find("usage: lavorel-po-table"), std::string::npos);
    EXPECT_FALSE(fs::exists(folder_ / "--help"));
}

}  // namespace

namespace {

// A translation whose conversions are not its English's is never given to a
// printf-style call: the lesson draws the English instead, and goes on.
TEST(CompiledCatalogue, AFrenchRunWithAMismatchedConversionDrawsTheEnglish) {
    using i18n::catalogue_data::Entry;
    // Sorted by the English, as the compiler writes them.
    static const Entry entries[] = {
        {"NUMBER OF BEAVER PELTS = %d", "PEAUX DE CASTOR = %s"},
        {"TYPE A NUMBER. Then press ENTER key.", "TAPEZ UN NOMBRE, puis ENTRÉE."},
        {"YOU NOW OWN %d BEAVER PELTS.", "VOUS AVEZ %n PEAUX."},
    };
    // Built by hand because lavorel-po-table refuses such conversions when it has a template; what
    // is tested here is the check made while the lesson runs. There are no plural entries, hence
    // the null array, the count 0 and the null rule. Static storage keeps the table and its
    // entries valid beyond this function.
    static const i18n::catalogue_data::Table broken{"fr", entries, std::size(entries), nullptr, 0, 2, nullptr};
    i18n::use_catalogue(broken);
    // Starts at a value that cannot be mistaken for success. Both variables stand outside the
    // block because the session ends with it and the checks come after.
    int status = -1;
    std::vector<std::string> texts;
    {
        test_support::Session session(" 5\\n0\\n0\\n0\\n0\\n0\\n  ");
        reset_lesson_state();
        status = run_single_routine(find_routine("show_trading_intro"));
        texts = session.find_events("text ");
    }
    // English is put back before the checks, for the tests that run later in the same process.
    i18n::set_language("en");
    EXPECT_EQ(status, 0);
    // Logged texts stand in quotes, so a search that begins with a quote finds only a text
    // starting with those words.
    const auto drawn = [&](const std::string& words) {
        return std::any_of(texts.begin(), texts.end(), [&](const std::string& t) { return t.find(words) != t.npos; });
    };
    EXPECT_TRUE(drawn("\"NUMBER OF BEAVER PELTS = ")) << "the English of the mismatched text";
    EXPECT_TRUE(drawn("\"YOU NOW OWN "));
    EXPECT_TRUE(drawn("\"TAPEZ UN NOMBRE")) << "a translation that fits is drawn";
    // The word stands in both mismatched translations and not in the one that fits, so this single
    // search rules out both.
    EXPECT_FALSE(drawn("PEAUX"));
}

}  // namespace
