// The second expedition's scenes and the fort defence, as the lesson order calls them.
#pragma once

#include <cstdint>

#include "frame/image_block.h"

// The fort sprites freed: what a freshly started program holds. The lesson
// calls it before each run.
void reset_second_expedition();

// The four ships crossing and their fates; frees ship_sprite at its end.
void show_four_ships();
void show_landing_map();
void show_hunting();
void show_mutiny();
void show_death();
void show_fort_defence();

// The shot of the hunt and of the death: hunter picture, target picture at
// `target_row`, a pause, the bang, the bullet, the target blacked out and the
// fallen picture at `fallen_row`. Draws over whatever is on the screen and
// leaves BLACK as the drawing colour.
void play_shot(const char* target_picture, std::int16_t target_row, const char* fallen_picture,
               std::int16_t fallen_row);

// The fort defence's two flame sprites, 37 x 37 each: fort_sprite_a from
// (0,0)-(36,36), fort_sprite_b from (100,0)-(136,36). show_fort_defence
// captures both and frees them before its graphics restart.
extern ImageBlock fort_sprite_a;
extern ImageBlock fort_sprite_b;
// Draws the two pairs of flame tongues, filled LIGHTBLUE, inside those
// rectangles; used on a cleared screen before the capture.
void draw_fort_sprites();
