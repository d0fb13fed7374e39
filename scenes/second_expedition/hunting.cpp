// Hunting, and the shot sequence it shares with the death scene.
// Placeholder: the routines are filled in by their own work.
#include "scenes/second_expedition/second_expedition.h"

void show_hunting() {}
void play_shot(const char*, std::int16_t, const char*, std::int16_t) {}
