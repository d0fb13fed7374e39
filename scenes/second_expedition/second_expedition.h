// The second expedition's scenes and the fort defence, as the lesson order calls them.
#pragma once

#include <cstdint>

void show_four_ships();
void show_landing_map();
void show_hunting();
void show_mutiny();
void show_death();
void show_fort_defence();
// The shot of the hunt and of the death: hunter, target, bang, bullet, fallen picture.
void play_shot(const char* target_picture, std::int16_t target_row,
               const char* fallen_picture, std::int16_t fallen_row);
