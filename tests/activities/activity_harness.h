// Test harness for the activities: tests/support's scripted backend installed for a test, and
// the trade reset between tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend.h"
#include "platform/screen.h"
#include "tests/support/screen_compare.h"
#include "tests/support/scripted_backend.h"
#include "tests/support/text_events.h"

namespace activities_test {

// tests/support's scripted backend, installed for the life of the object, keys from a key
// script and sound cues taking the length of their files, as in lavorel-headless.
using test_support::Session;

// The log readers and screen pictures are tests/support's.
using test_support::box_not_of;
using test_support::capture;
using test_support::mismatches_on_black;
using test_support::Placed;
using test_support::Sprite;
using test_support::sprite_of;
using test_support::TextEvent;
// The text events of the log, in order.
std::vector<TextEvent> texts(const Session& watched);

// Every test starts with the goods and pelts of a freshly started program and
// with allocations that never fail.
class ActivityTest : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset();
};

}  // namespace activities_test
