// The trading game: goods for beaver pelts, twice in the lesson.
// Placeholder: the routines are filled in by their own work.
#include "activities/activities.h"

std::int16_t item_counts[6] = {20, 20, 20, 20, 20, 20};
std::int16_t pelt_total = 0;

void show_trading_intro() {}
void show_trading_return() {}
