// The scene text table against the lesson: every text the map generators calm the ground under
// is drawn by a scene, in English, exactly at its place in its font and size.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "art/maps/maps.h"
#include "tests/support/lesson_harness.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/text_events.h"

namespace {

using SceneTexts = test_support::ScratchFolderTest;

TEST_F(SceneTexts, EachIsDrawnByTheLessonWhereTheTableSays) {
    // A whole lesson, with the retake, passes every screen over the three maps.
    const auto run = lesson_test::run_headless_script("all_right.keys", folder_, {"--lang", "en"});
    ASSERT_EQ(run.status, 0);
    std::vector<std::string> events;
    for (const auto& line : run.log_lines) events.emplace_back(test_support::event_of(line));
    const std::vector<test_support::TextEvent> drawn = test_support::text_events(events);
    for (const auto* texts :
         {&maps::world_scene_texts(), &maps::great_lakes_scene_texts(), &maps::mississippi_scene_texts()}) {
        for (const maps::SceneText& text : *texts) {
            const bool found = std::any_of(drawn.begin(), drawn.end(), [&](const test_support::TextEvent& event) {
                return event.text == text.english && event.x == text.x && event.y == text.y &&
                       event.font == text.font && event.size == text.size;
            });
            EXPECT_TRUE(found) << '"' << text.english << "\" at " << text.x << "," << text.y;
        }
    }
}

}  // namespace
