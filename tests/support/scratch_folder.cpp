// The files a failed test keeps for a look. Needs no test framework: the picture fuzz target builds it too.
#include "tests/support/scratch_folder.h"

namespace test_support {

std::filesystem::path kept_for_a_look(const std::string& name) {
    return std::filesystem::temp_directory_path() / ("lavorel-" + name);
}

}  // namespace test_support
