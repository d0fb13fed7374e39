// Tests of image blocks: allocation, and the out-of-heap end with its two lines, one key and status 12.
#include <gtest/gtest.h>

#include <string>

#include "frame/image_block.h"
#include "base/exit.h"
#include "graphics/graphics.h"
#include "tests/support/scripted_backend.h"

namespace {

using test_support::Session;

// Session is a member, so it exists before SetUp opens graphics, and its script holds the single
// key x that the out-of-heap end waits for. TearDown lifts the allocation limit, which is set
// through a free function and not kept in the fixture.
class ImageBlocks : public ::testing::Test {
protected:
    void SetUp() override {
        int driver = DETECT, mode = 0;
        initgraph(&driver, &mode, "");
    }
    void TearDown() override { fail_allocations_after(-1); }
    Session session{"x"};
};

TEST_F(ImageBlocks, BlockHoldsItsSizeInBytes) {
    // Both corners count, so this area is 99 pixels wide and 29 high.
    const auto size = imagesize(0, 0, 98, 28);
    ImageBlock block = allocate_block(size);
    ASSERT_NE(block, nullptr);
    // Room for all that getimage writes (a sanitizer build sees any overrun).
    getimage(0, 0, 98, 28, block.get());
    // The block starts with the width less one, low byte first.
    EXPECT_EQ(block[0] | block[1] << 8, 98);
}

TEST_F(ImageBlocks, FailedAllocationClosesGraphicsWaitsForAKeyAndLeavesWithTwelve) {
    // Two calls succeed and the third fails.
    fail_allocations_after(2);
    EXPECT_NE(allocate_block(100), nullptr);
    EXPECT_NE(allocate_block(100), nullptr);
    testing::internal::CaptureStderr();
    int status = -1;
    // The exit arrives as an exception; without one, status stays -1 and the check for 12 fails.
    try {
        allocate_block(100);
    } catch (const base::ProgramExit& exit) {
        status = exit.status;
    }
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 12);
    EXPECT_EQ(printed, "ShowBGI> Out of heap space.\nShowBGI> Press any key to abort");
    const auto& events = session.events();
    ASSERT_GE(events.size(), 4u);
    // Counted from the end: graphics close before the wait, and 120 is the code of the scripted x.
    EXPECT_EQ(events[events.size() - 4], "0 graphics close");
    EXPECT_EQ(events[events.size() - 3], "0 accepts any");
    EXPECT_EQ(events[events.size() - 2], "0 wait key");
    EXPECT_EQ(events.back(), "0 key 120");
}

TEST_F(ImageBlocks, NegativeCountNeverFails) {
    fail_allocations_after(0);
    // This replaces the limit of 0 set just before.
    fail_allocations_after(-1);
    for (int i = 0; i < 10; ++i) EXPECT_NE(allocate_block(64), nullptr);
}

}  // namespace
