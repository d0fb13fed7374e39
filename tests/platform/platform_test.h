// The platform tests' fixture: a fresh graphics screen with the scripted backend of tests/support.
#pragma once

#include <deque>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "platform/backend.h"
#include "base/exit.h"
#include "graphics/graphics.h"
#include "platform/screen.h"
#include "tests/support/scripted_backend.h"
#include "tests/support/screen_compare.h"

// Every test starts on a freshly opened graphics screen with the scripted backend installed.
class PlatformTest : public ::testing::Test {
protected:
    test_support::ScriptedBackend fake;

    void SetUp() override {
        platform::install_backend(&fake);
        int driver = DETECT;
        int mode = 0;
        initgraph(&driver, &mode, "");
        fake.clear_events();
        fake.words.clear();
        fake.expected.clear();
    }
    void TearDown() override { platform::install_backend(nullptr); }

    static platform::Screen& screen() { return platform::screen(); }
};

using test_support::pixels_of;
