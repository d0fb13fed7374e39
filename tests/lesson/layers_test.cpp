// The layers include one way only: platform <- picture, frame <- quiz, scenes, activities <- lesson.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Layer {
    std::string folder;
    std::vector<std::string> may_include;  // folders of the project's own headers
};

// The quiz, the scenes and the activities see the frame and below, never each other or the lesson.
const std::vector<Layer> layers = {
    {"platform", {"platform/"}},
    {"picture", {"platform/", "picture/"}},
    {"frame", {"platform/", "picture/", "frame/"}},
    {"quiz", {"platform/", "picture/", "frame/", "quiz/"}},
    {"scenes", {"platform/", "picture/", "frame/", "scenes/"}},
    {"activities", {"platform/", "picture/", "frame/", "activities/"}},
    {"lesson", {"platform/", "picture/", "frame/", "quiz/", "scenes/", "activities/", "lesson/"}},
    {"art", {"platform/", "picture/", "art/"}},
};

// The project's own includes of a file: the paths of its #include "..." lines.
std::vector<std::string> own_includes(const fs::path& file) {
    std::vector<std::string> found;
    std::ifstream in(file);
    std::string line;
    const std::string directive = "#include \"";
    while (std::getline(in, line)) {
        if (line.rfind(directive, 0) != 0) continue;
        const auto end = line.find('"', directive.size());
        if (end != std::string::npos) found.push_back(line.substr(directive.size(), end - directive.size()));
    }
    return found;
}

TEST(Layers, EveryIncludeRunsDownwardOnly) {
    const fs::path root = LAVOREL_SOURCE_DIR;
    int files = 0;
    for (const auto& layer : layers) {
        for (const auto& entry : fs::recursive_directory_iterator(root / layer.folder)) {
            const auto extension = entry.path().extension();
            if (extension != ".cpp" && extension != ".h") continue;
            ++files;
            for (const auto& include : own_includes(entry.path())) {
                bool allowed = false;
                for (const auto& folder : layer.may_include) allowed = allowed || include.rfind(folder, 0) == 0;
                EXPECT_TRUE(allowed) << fs::relative(entry.path(), root).string() << " includes " << include;
            }
        }
    }
    EXPECT_GT(files, 50);
}

}  // namespace
