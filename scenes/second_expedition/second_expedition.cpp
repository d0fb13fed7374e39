// The second expedition's state back to what a freshly started program holds.
#include "scenes/second_expedition/second_expedition.h"

void reset_second_expedition() {
    fort_sprite_a.reset();
    fort_sprite_b.reset();
}
