// The trading game and the canoe journey and race, as the lesson order calls them.
#pragma once

#include <cstdint>

// Goods left, in the order AXES, MIRRORS, KNIVES, RIFLES, WHISKEY, BLANKETS; 20 each at start.
extern std::int16_t item_counts[6];
// Beaver pelts owned over both trades, 0 to 120.
extern std::int16_t pelt_total;

void show_trading_intro();
void show_trading_return();
void show_canoe_trip();
void show_canoe_race();
