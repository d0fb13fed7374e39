// The folders include one way only, each from the folders below it: every folder of C++ has its row.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/support/files.h"
#include "tests/support/scratch_folder.h"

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
    // Learners that type into the whole lesson, for the benches and the tests alike.
    {"learners", core + lesson_parts},
    // Scratch folders under the temporary folder, for the benches and the tests alike.
    {"scratch", {}},
    // The benches measure the program, never with test code.
    {"bench", core + lesson_parts + backends + Folders{"learners", "scratch"}},
    {"tests/support", core + lesson_parts + backends + Folders{"scratch"}},
};

// A suite under tests/ may include anything of the program and the support, never another suite.
Folders suite_may_include() {
    return core + backends + lesson_parts + art + Folders{"tools/picture", "learners", "tests/support"};
}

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

// Every include of every C++ file under `root` that its folder's row does not allow, and every
// folder of C++ with no row, one message each; how many files were read.
struct Faults {
    std::vector<std::string> messages;
    int files = 0;
};

Faults include_faults(const fs::path& root) {
    Faults faults;
    for (auto entry = fs::recursive_directory_iterator(root); entry != fs::recursive_directory_iterator(); ++entry) {
        if (entry->is_directory()) {
            if (skipped(entry->path())) entry.disable_recursion_pending();
            continue;
        }
        const auto extension = entry->path().extension();
        if (extension != ".cpp" && extension != ".h") continue;
        ++faults.files;
        const std::string own = fs::relative(entry->path().parent_path(), root).generic_string();
        const bool suite = own.rfind("tests/", 0) == 0 && own != "tests/support";
        const auto row = may_include.find(own);
        if (!suite && row == may_include.end()) {
            faults.messages.push_back(own + " has no row in this test's table: say what it may include");
            continue;
        }
        const Folders allowed = (suite ? suite_may_include() : row->second) + Folders{own};
        for (const auto& folder : included_folders(root, entry->path(), own))
            if (!allowed.count(folder))
                faults.messages.push_back(fs::relative(entry->path(), root).generic_string() + " includes from " +
                                          folder + "/");
    }
    return faults;
}

TEST(Layers, EveryFolderIncludesOnlyTheFoldersBelowIt) {
    const Faults faults = include_faults(LAVOREL_SOURCE_DIR);
    EXPECT_THAT(faults.messages, testing::IsEmpty());
    EXPECT_GT(faults.files, 250);
}

using LayerRules = test_support::ScratchFolderTest;

// The rule on a small tree: what a bench, a suite and the tests' support may include.
TEST_F(LayerRules, ABenchIncludingTestCodeFails) {
    struct Case {
        const char* file;
        const char* include;
        const char* fault;  // empty: allowed
    };
    const Case cases[] = {
        {"bench/measure.cpp", "tests/support/scripted_backend.h", "bench/measure.cpp includes from tests/support/"},
        {"bench/learn.cpp", "tests/reliability/table.h", "bench/learn.cpp includes from tests/reliability/"},
        {"bench/pace.cpp", "learners/random_learner.h", ""},
        {"bench/run.cpp", "platform/headless/headless_backend.h", ""},
        {"tests/quiz/a_test.cpp", "tests/frame/b.h", "tests/quiz/a_test.cpp includes from tests/frame/"},
        {"tests/quiz/b_test.cpp", "learners/random_learner.h", ""},
        {"tests/support/c.cpp", "learners/random_learner.h", "tests/support/c.cpp includes from learners/"},
        {"learners/d.h", "tests/support/heap.h", "learners/d.h includes from tests/support/"},
        {"bench/scratch.cpp", "scratch/scratch_folder.h", ""},
        {"tests/support/e.h", "scratch/scratch_folder.h", ""},
        {"programs/f.cpp", "scratch/scratch_folder.h", "programs/f.cpp includes from scratch/"},
        {"scratch/g.h", "tests/support/files.h", "scratch/g.h includes from tests/support/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        fs::remove_all(folder_);
        fs::create_directories((folder_ / c.file).parent_path());
        std::ofstream(folder_ / c.file) << "#include \"" << c.include << "\"\n";
        const Faults faults = include_faults(folder_);
        EXPECT_EQ(faults.files, 1);
        if (*c.fault)
            EXPECT_THAT(faults.messages, testing::ElementsAre(c.fault));
        else
            EXPECT_THAT(faults.messages, testing::IsEmpty());
    }
}

}  // namespace
