// Out of heap anywhere in the lesson: status 12, however the wait at its message ends.
#include <gtest/gtest.h>

#include <string>

#include "frame/image_block.h"
#include "lesson/lesson.h"
#include "platform/assets.h"
#include "tests/support/lesson_harness.h"
#include "tests/support/scripted_backend.h"

namespace {

// The whole lesson with every allocation after the first `successes` failing;
// the exit status and how many keys the run took.
struct HeapRun {
    int status;
    std::size_t keys_used;
};
HeapRun run_out_of_heap(int successes, const std::string& keys, std::size_t key_count) {
    test_support::Session session(keys);
    fail_allocations_after(successes);
    const int status = run_whole_lesson();
    fail_allocations_after(-1);
    return {status, key_count - session.keys.size()};
}

TEST(OutOfHeap, AnyBlockAnywhereEndsWith12EvenWhenNoKeyComesForTheMessage) {
    platform::add_data_folder(LAVOREL_BINARY_DIR "/bin/data");
    const std::string keys = lesson_test::whole_lesson_keys();
    const std::size_t key_count = 400 * 3;
    // The first sprite, a picture band, a sprite late in the lesson.
    for (const int successes : {0, 3, 40}) {
        SCOPED_TRACE("allocations before the failure: " + std::to_string(successes));
        testing::internal::CaptureStderr();
        const HeapRun with_key = run_out_of_heap(successes, keys, key_count);
        EXPECT_EQ(with_key.status, 12);
        ASSERT_GT(with_key.keys_used, 0u);
        // The same run with its keys used up just before the message's key wait.
        const std::size_t keys_before = with_key.keys_used - 1;
        std::string fewer;
        for (std::size_t i = 0; i < keys_before; ++i) {
            const char* key[] = {"a", "1", "\\n"};
            fewer += key[i % 3];
        }
        const HeapRun without_key = run_out_of_heap(successes, fewer, keys_before);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(without_key.status, 12);
        EXPECT_EQ(without_key.keys_used, keys_before);
        EXPECT_NE(said.find("ShowBGI> Out of heap space."), std::string::npos);
    }
}

}  // namespace
