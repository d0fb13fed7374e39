// Whether the tests run under CI, where a test that cannot run fails.
#include "tests/support/cannot_run.h"

#include <cstdlib>
#include <string_view>

namespace test_support {

bool under_ci() {
    const char* ci = std::getenv("CI");
    return ci && std::string_view(ci) == "true";
}

}  // namespace test_support
