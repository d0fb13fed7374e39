// The first expedition's state back to what a freshly started program holds.
#include "scenes/first_expedition/first_expedition.h"

void reset_first_expedition() {
    ship_sprite.reset();
    griffon_sprite.reset();
    wreck_sprite.reset();
    portage_frame_a.reset();
    portage_frame_b.reset();
    portage_frame_c.reset();
}
