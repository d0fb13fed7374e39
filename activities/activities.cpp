// The activities' state back to what a freshly started program holds.
#include "activities/activities.h"

void reset_activities() {
    for (auto& count : item_counts) count = 20;
    pelt_total = 0;
    trade_step = 0;
    pelt_sprite.reset();
    for (auto& frame : canoe_frames) frame.reset();
}
