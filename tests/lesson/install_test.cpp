// cmake --install into a fresh prefix: the programs, their data, the launcher entry and its
// icon, the AppStream metadata, the manual pages, the licence and notices; the installed lesson
// runs from any current directory; and the manual pages list the languages the programs take.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/program_options.h"
#include "tests/support/files.h"
#include "tests/support/lesson_harness.h"
#include "tests/support/child_process.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// Runs a program from `folder` (no shell), its output dropped; its exit status or -1.
int run_in(const fs::path& folder, std::vector<std::string> arguments) {
    return test_support::run_child(arguments, test_support::ChildOptions().in(folder)).status;
}

// Runs a program from / (no shell) with its standard output and error into `output`.
int run_into(const fs::path& output, std::vector<std::string> arguments) {
    return test_support::run_child(arguments, test_support::ChildOptions().in("/").output_to(output).errors_to(output))
        .status;
}

class Install : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(run_in("/", {LAVOREL_CMAKE_COMMAND, "--install", LAVOREL_BINARY_DIR, "--prefix", prefix_.string()}),
                  0);
    }
    test_support::ScratchFolder scratch_{"install"};
    const fs::path prefix_ = scratch_.path();
};

TEST_F(Install, PutsTheProgramsDataLauncherAndIconIntoThePrefix) {
    for (const char* file :
         {"bin/lavorel", "bin/lavorel-headless", "share/applications/lavorel.desktop",
          "share/icons/hicolor/scalable/apps/lavorel.svg", "share/metainfo/org.example.lavorel.metainfo.xml",
          "share/man/man6/lavorel.6", "share/man/man1/lavorel-headless.1", "share/man/man1/lavorel-picture.1",
          "share/doc/lavorel/LICENSE", "share/doc/lavorel/NOTICE", "share/doc/lavorel/examples/all_right.keys"})
        EXPECT_TRUE(fs::is_regular_file(prefix_ / file)) << file;
    for (const char* data : {"world2.bgi", "gtlakes.bgi", "miss.bgi", "hunter.bgi", "deer.bgi", "deaddeer.bgi",
                             "vorel.bgi", "deadvor.bgi", "fort.bgi", "thunder.wav", "crash.wav", "bang.wav", "blub.wav",
                             "fr/world2.bgi", "fr/gtlakes.bgi", "fr/miss.bgi"})
        EXPECT_TRUE(fs::is_regular_file(prefix_ / "share/lavorel" / data)) << data;

    // The launcher starts the installed program by name and shows the installed icon.
    const std::string entry = test_support::read_text(prefix_ / "share/applications/lavorel.desktop");
    EXPECT_NE(entry.find("\nExec=lavorel\n"), std::string::npos);
    EXPECT_NE(entry.find("\nIcon=lavorel\n"), std::string::npos);
    EXPECT_NE(entry.find("\nName=La Vorel\n"), std::string::npos);
}

// What the installed files say must be the program's own: the launcher the metadata names, the
// licences the notices promise.
using test_support::read_text;

TEST_F(Install, MetadataNamesTheLauncherAndNoticesCarryTheOutsideDataTerms) {
    const std::string metainfo = read_text(prefix_ / "share/metainfo/org.example.lavorel.metainfo.xml");
    EXPECT_NE(metainfo.find("<id>org.example.lavorel</id>"), std::string::npos);
    EXPECT_NE(metainfo.find("<launchable type=\"desktop-id\">lavorel.desktop</launchable>"), std::string::npos);
    EXPECT_TRUE(fs::is_regular_file(prefix_ / "share/applications/lavorel.desktop"));
    // The screenshots' addresses are the repository's own paths under the homepage.
    const std::string homepage = "https://lavorel.example.org/";
    int screenshots = 0;
    for (std::size_t at = metainfo.find("<image"); at != std::string::npos; at = metainfo.find("<image", at + 1)) {
        const std::size_t begin = metainfo.find(">", at) + 1;
        const std::string url = metainfo.substr(begin, metainfo.find("</image>", begin) - begin);
        ASSERT_EQ(url.rfind(homepage, 0), 0u) << url;
        EXPECT_TRUE(fs::is_regular_file(fs::path(LAVOREL_SOURCE_DIR) / url.substr(homepage.size()))) << url;
        ++screenshots;
    }
    EXPECT_GE(screenshots, 1);
    // Every paragraph, item and caption is there in French too.
    const auto count = [&](const std::string& text) {
        int found = 0;
        for (std::size_t at = metainfo.find(text); at != std::string::npos; at = metainfo.find(text, at + 1)) ++found;
        return found;
    };
    for (const char* tag : {"p", "li", "caption", "summary"}) {
        SCOPED_TRACE(tag);
        EXPECT_GE(count("<" + std::string(tag) + ">"), 1);
        EXPECT_EQ(count("<" + std::string(tag) + " xml:lang=\"fr\">"), count("<" + std::string(tag) + ">"));
    }

    EXPECT_NE(read_text(prefix_ / "share/doc/lavorel/LICENSE").find("MIT License"), std::string::npos);
    const std::string notice = read_text(prefix_ / "share/doc/lavorel/NOTICE");
    for (const char* needed : {"GSHHG 2.3.7", "DCW-GMT 2.1.1", "GNU Lesser General Public License, version 3",
                               "originally created by Dr. A. V. Hershey", "James Hurt"})
        EXPECT_NE(notice.find(needed), std::string::npos) << needed;
}

TEST_F(Install, TheInstalledLessonFindsItsDataFromAnyFolder) {
    // The key script the manual page's example plays, as installed.
    const std::string keys = (prefix_ / "share/doc/lavorel/examples/all_right.keys").string();
    const std::string program = (prefix_ / "bin/lavorel-headless").string();
    // Every picture and sound is read on the way: a missing one would end it with status 2.
    const test_support::ScratchFolder elsewhere("elsewhere");
    for (const auto& folder : {fs::path("/"), elsewhere.path()})
        EXPECT_EQ(run_in(folder, {program, "--lang", "en", "--keys-file", keys}), 0) << "from " << folder;
}

// Every option and command a tool's usage names is in its manual page, so a new option cannot
// ship undocumented.
TEST_F(Install, ManualPagesDocumentEveryOptionTheUsageNames) {
    struct Tool {
        const char* program;
        std::vector<std::string> usage_arguments;
        const char* page;
        std::vector<std::string> words;  // beside the --options: commands the usage names
    };
    const std::vector<Tool> tools = {
        {"lavorel", {"--help"}, "share/man/man6/lavorel.6", {}},
        {"lavorel-headless", {"--help"}, "share/man/man1/lavorel-headless.1", {}},
        {"lavorel-picture", {}, "share/man/man1/lavorel-picture.1", {"info", "decode", "encode"}},
    };
    for (const auto& tool : tools) {
        const fs::path usage_file = prefix_ / "usage.txt";
        std::vector<std::string> arguments{(prefix_ / "bin" / tool.program).string()};
        arguments.insert(arguments.end(), tool.usage_arguments.begin(), tool.usage_arguments.end());
        ASSERT_GE(run_into(usage_file, arguments), 0) << tool.program;
        const std::string usage = read_text(usage_file);
        const std::string page = read_text(prefix_ / tool.page);

        // A command is documented as its own item of the page (".BI info FILE.bgi").
        for (const auto& word : tool.words)
            EXPECT_NE(page.find("\n.BI " + word + " "), std::string::npos) << tool.page << " lacks " << word;
        std::set<std::string> options;
        for (std::size_t at = usage.find("--"); at != std::string::npos; at = usage.find("--", at + 2)) {
            std::size_t end = at + 2;
            while (end < usage.size() && (std::islower(static_cast<unsigned char>(usage[end])) || usage[end] == '-'))
                ++end;
            if (end > at + 2) options.insert(usage.substr(at, end - at));
        }
        EXPECT_GT(options.size(), 0u) << tool.program << " names no option in:\n" << usage;
        for (const auto& option : options) {
            std::string in_roff;  // the page writes each '-' as "\-"
            for (const char c : option) in_roff += c == '-' ? std::string("\\-") : std::string(1, c);
            EXPECT_NE(page.find(in_roff), std::string::npos) << tool.page << " lacks " << option;
        }
    }
}

// A page that tells of --lang lists the languages as the programs' usages do (language_choices(),
// from the catalogues), in each synopsis (".BR en | fr ]") and in the option's item, so a new
// catalogue fails here until the pages name it (and say it in their words).
TEST(ManualPages, ListTheLanguagesTheProgramsTake) {
    std::vector<std::string> codes;
    std::stringstream choices(cli::language_choices());
    for (std::string code; std::getline(choices, code, '|');) codes.push_back(code);
    ASSERT_FALSE(codes.empty());
    std::string listed = codes.front(), item = ".BR \\-\\-lang \" " + codes.front() + "\"";
    for (std::size_t at = 1; at < codes.size(); ++at) {
        listed += " | " + codes[at];
        item += " | " + codes[at];
    }
    const std::string synopsis = ".BR " + listed + " ]";

    const struct {
        const char* page;
        int synopses;  // the synopsis lines that take --lang
    } pages[] = {{"dist/lavorel.6", 2}, {"dist/lavorel-headless.1", 1}};
    for (const auto& page : pages) {
        const std::vector<std::string> lines = test_support::read_lines(fs::path(LAVOREL_SOURCE_DIR) / page.page);
        int synopses = 0, items = 0;
        for (std::size_t at = 0; at < lines.size(); ++at) {
            if (lines[at] == ".RB [ \\-\\-lang" && at + 1 < lines.size()) {
                EXPECT_EQ(lines[at + 1], synopsis) << page.page << ":" << at + 2;
                ++synopses;
            }
            // An option's item is the line after ".TP".
            if (lines[at] == ".TP" && at + 1 < lines.size() && lines[at + 1].rfind(".BR \\-\\-lang ", 0) == 0) {
                EXPECT_EQ(lines[at + 1], item) << page.page << ":" << at + 2;
                ++items;
            }
        }
        EXPECT_EQ(synopses, page.synopses) << page.page;
        EXPECT_EQ(items, 1) << page.page;
    }
}

}  // namespace
