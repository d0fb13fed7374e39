// Each module's reset, as the lesson makes them before a run: every global back to a fresh program's value.
#include <gtest/gtest.h>

#include "activities/activities.h"
#include "frame/image_block.h"
#include "frame/picture.h"
#include "frame/restart_graphics.h"
#include "frame/text.h"
#include "lesson/lesson.h"
#include "graphics/graphics.h"
#include "quiz/quiz.h"
#include "scenes/first_expedition/first_expedition.h"
#include "scenes/second_expedition/second_expedition.h"

namespace {

TEST(LessonReset, EveryModulesStateIsThatOfAFreshProgram) {
    // Each global gets a value other than the one expected below, so one that the reset leaves
    // alone shows up as a failure.
    graph_driver = 9;
    graph_mode = 2;
    text_x = 100;
    text_y = 200;
    last_key = 'q';
    picture_name = "fort.bgi";
    picture_top = 40;
    question_index = 7;
    correct_count = 5;
    tried_count = 8;
    answer_choice = 'z';
    // One changed entry is enough here, since the check below goes through the whole array.
    item_counts[2] = 3;
    pelt_total = 57;
    trade_step = 4;
    // Every sprite pointer must be non-null before the reset, or the null checks afterwards would
    // prove nothing. Two of the canoe frames, 0 and 7, stand for their array.
    for (ImageBlock* sprite :
         {&ship_sprite, &griffon_sprite, &wreck_sprite, &portage_frame_a, &portage_frame_b, &portage_frame_c,
          &fort_sprite_a, &fort_sprite_b, &pelt_sprite, &canoe_frames[0], &canoe_frames[7]}) {
        *sprite = allocate_block(16);
    }

    reset_lesson_state();

    // The starting value is DETECT, which asks initgraph to choose the driver itself, and not the
    // number left by an earlier run.
    EXPECT_EQ(graph_driver, DETECT);
    EXPECT_EQ(graph_mode, 0);
    EXPECT_EQ(text_x, 0);
    EXPECT_EQ(text_y, 0);
    EXPECT_EQ(last_key, 0);
    EXPECT_STREQ(picture_name, "");
    EXPECT_EQ(picture_top, 0);
    EXPECT_EQ(question_index, 0);
    EXPECT_EQ(correct_count, 0);
    EXPECT_EQ(tried_count, 0);
    EXPECT_EQ(answer_choice, 0);
    // The item counts start at 20 each, not at zero, so clearing them would not be a proper reset.
    for (const auto count : item_counts) EXPECT_EQ(count, 20);
    EXPECT_EQ(pelt_total, 0);
    EXPECT_EQ(trade_step, 0);
    for (const ImageBlock* sprite : {&ship_sprite, &griffon_sprite, &wreck_sprite, &portage_frame_a, &portage_frame_b,
                                     &portage_frame_c, &fort_sprite_a, &fort_sprite_b, &pelt_sprite}) {
        EXPECT_EQ(*sprite, nullptr);
    }
    // All the frames are checked, including those the test never filled.
    for (const auto& frame : canoe_frames) EXPECT_EQ(frame, nullptr);
}

}  // namespace
