// The folders include one way only, each from the folders below it: every folder of C++ has its row.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/support/files.h"

namespace {

namespace fs = std::filesystem;

using Folders = std::set<std::string>;

Folders operator+(Folders a, const Folders& b) {
    a.insert(b.begin(), b.end());
    return a;
}

// Below the backends: results and the exit, the file formats, the backend contract,
// the catalogue, the graphics library (each row below names what it may see of these).
const Folders core = {"base", "formats", "platform", "i18n", "cli", "graphics"};
const Folders backends = {"platform/headless", "platform/sdl", "platform/web"};
const Folders lesson_parts = {"picture",    "frame", "quiz", "scenes/first_expedition", "scenes/second_expedition",
                              "activities", "lesson"};
const Folders art = {"art/maps", "art/pictures", "art/sounds"};

// What each folder may include besides itself. The quiz, the scenes and the activities see the
// frame and below, never each other or the lesson (the second expedition uses the first's ship);
// no backend sees another; only the programs, tools, page, benches and tests see a backend.
const std::map<std::string, Folders> may_include = {
    {"base", {}},
    {"formats", {"base"}},
    {"platform", {"base", "formats"}},
    {"i18n", {"base", "formats", "platform"}},
    {"cli", {"base", "formats", "platform", "i18n"}},
    {"graphics", {"base", "formats", "platform", "i18n", "cli"}},
    {"platform/headless", core},
    {"platform/sdl", core},
    {"platform/web", core},
    {"picture", core},
    {"frame", core + Folders{"picture"}},
    {"quiz", core + Folders{"picture", "frame"}},
    {"scenes/first_expedition", core + Folders{"picture", "frame"}},
    {"scenes/second_expedition", core + Folders{"picture", "frame", "scenes/first_expedition"}},
    {"activities", core + Folders{"picture", "frame"}},
    {"lesson", core + lesson_parts},
    {"art/maps", core + Folders{"picture"}},
    {"art/pictures", core + Folders{"picture"}},
    {"art/sounds", core + Folders{"picture"}},
    {"tools/picture", core + Folders{"picture"}},
    {"tools/gallery", core + lesson_parts + Folders{"platform/headless"}},
    {"tools/po", {"base", "i18n"}},
    {"programs", core + lesson_parts + backends + Folders{"tools/picture"}},
    {"web", core + lesson_parts + Folders{"platform/web"}},
    // The benches share the random learners and the heap count of the tests' support, no suite.
    {"bench", core + lesson_parts + backends + Folders{"tests/support"}},
    {"tests/support", core + lesson_parts + backends},
};

// A suite under tests/ may include anything of the program and the support, never another suite.
Folders suite_may_include() { return core + backends + lesson_parts + art + Folders{"tools/picture", "tests/support"}; }

// Folders that hold no source of the project: builds, the page's test packages, version control.
bool skipped(const fs::path& folder) {
    const std::string name = folder.filename().string();
    return name.empty() || name[0] == '.' || name == "node_modules" || fs::exists(folder / "CMakeCache.txt");
}

// The folders of the project's own includes of a file, from its #include "..." lines; an include
// found beside the file (as the compiler looks first) is of the file's own folder.
std::vector<std::string> included_folders(const fs::path& root, const fs::path& file, const std::string& own) {
    std::vector<std::string> found;
    const std::string directive = "#include \"";
    for (const std::string& line : test_support::read_lines(file)) {
        if (line.rfind(directive, 0) != 0) continue;
        const auto end = line.find('"', directive.size());
        if (end == std::string::npos) continue;
        const fs::path include = line.substr(directive.size(), end - directive.size());
        if (fs::exists(file.parent_path() / include) && !fs::exists(root / include))
            found.push_back(own);
        else
            found.push_back(include.parent_path().generic_string());
    }
    return found;
}

TEST(Layers, EveryFolderIncludesOnlyTheFoldersBelowIt) {
    const fs::path root = LAVOREL_SOURCE_DIR;
    int files = 0;
    for (auto entry = fs::recursive_directory_iterator(root); entry != fs::recursive_directory_iterator(); ++entry) {
        if (entry->is_directory()) {
            if (skipped(entry->path())) entry.disable_recursion_pending();
            continue;
        }
        const auto extension = entry->path().extension();
        if (extension != ".cpp" && extension != ".h") continue;
        ++files;
        const std::string own = fs::relative(entry->path().parent_path(), root).generic_string();
        const bool suite = own.rfind("tests/", 0) == 0 && own != "tests/support";
        const auto row = may_include.find(own);
        if (!suite && row == may_include.end()) {
            ADD_FAILURE() << own << " has no row in this test's table: say what it may include";
            continue;
        }
        const Folders allowed = (suite ? suite_may_include() : row->second) + Folders{own};
        for (const auto& folder : included_folders(root, entry->path(), own))
            EXPECT_TRUE(allowed.count(folder))
                << fs::relative(entry->path(), root).generic_string() << " includes from " << folder << "/";
    }
    EXPECT_GT(files, 250);
}

}  // namespace
