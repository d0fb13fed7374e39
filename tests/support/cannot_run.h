// A test that cannot run here: under CI (CI=true), which must run every test, it fails; elsewhere it is skipped.
//
// Use it in a test's body or SetUp, like GTEST_SKIP, with the reason:
//     if (mknod(...) != 0) CANNOT_RUN("cannot make device nodes here (needs root)");
#pragma once

#include <gtest/gtest.h>

namespace test_support {

// True when the variable CI is "true", as CI systems and .ci/run set it.
bool under_ci();

}  // namespace test_support

#define CANNOT_RUN(reason)                                                             \
    do {                                                                               \
        if (::test_support::under_ci()) FAIL() << "cannot run under CI: " << (reason); \
        GTEST_SKIP() << (reason);                                                      \
    } while (false)
