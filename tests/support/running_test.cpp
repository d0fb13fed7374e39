// The name of the test that runs, for the names of its scratch folders.
#include <gtest/gtest.h>

#include "tests/support/scratch_folder.h"

namespace test_support {

std::string running_test_name() {
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    return test ? std::string(test->test_suite_name()) + "-" + test->name() : std::string();
}

}  // namespace test_support
