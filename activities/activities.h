// The trading game and the canoe journey and race, as the lesson order calls them.
#pragma once

#include <array>
#include <cstdint>

#include "frame/image_block.h"

// Goods left, in the order AXES, MIRRORS, KNIVES, RIFLES, WHISKEY, BLANKETS; 20 each at start.
extern std::int16_t item_counts[6];
// Beaver pelts owned over both trades, 0 to 120.
extern std::int16_t pelt_total;
// Entries taken so far in the trade under way, 0 to 6; run_trade sets it and
// draw_trade_table wipes count box trade_step (none at 0) before drawing.
extern std::int16_t trade_step;
// The 27 x 34 beaver pelt of the rectangle (4,2)-(30,35); make_pelt_sprite
// captures it, show_pelt_result stamps and frees it.
extern ImageBlock pelt_sprite;

// Goods, pelts, the trade step and every sprite back to what a freshly started
// program holds. The lesson calls it before each run.
void reset_activities();

void show_trading_intro();
void show_trading_return();

// One trade: the table, six typed entries, the result screen. An entry outside
// 0 to the count left is refused and its prompt asked again with the range.
void run_trade();
// The prompt box, the count boxes, the header, the six rows and the pelt box,
// drawn over what is on the screen; does not clear it.
void draw_trade_table();
// "TYPE A NUMBER. Then press ENTER key." at (100, 0) in SMALL_FONT 6, in the
// current colour (BLACK erases it).
void show_entry_hint();
void make_pelt_sprite();
// Clears the screen, one pelt per pelt owned, 16 to a row, the total and a continue prompt.
void show_pelt_result();

void show_canoe_trip();
void show_canoe_race();

// The canoe modes canoe_run takes.
namespace canoe_mode {
constexpr std::int16_t journey = 1;
constexpr std::int16_t race = 2;
}  // namespace canoe_mode

// The eight 99 x 29 canoe frames: [0]-[3] the BROWN canoe in paddling poses
// 1-4, [4]-[7] the LIGHTRED canoe in the same poses. canoe_run captures them
// at its start and frees them at its end.
extern std::array<ImageBlock, 8> canoe_frames;

// The journey: a cleared screen, canoe_run in journey mode, a continue prompt.
void canoe_journey();
// Builds the frames, draws the river, plays the race for canoe_mode::race and
// the journey otherwise, frees the frames. Waits for no key.
void canoe_run(std::int16_t mode);
void free_canoe_frames();
// The river valley over the whole screen: sky, hills, the far bank of small
// trees, the black river, the near bank of large trees.
void draw_river_scene();
// A canoe frame with its top left corner at (left, top): the hull in `colour`
// (BROWN or LIGHTRED) and the front paddler in `pose` (1 to 4).
void draw_canoe(std::int16_t left, std::int16_t top, int colour, int pose);
// One paddler of a frame whose top left corner is at (left, top); the back
// paddler is drawn at left + 40.
void draw_paddler(std::int16_t left, std::int16_t top, int pose);

// River-bank trees, each with the foot of its trunk at (x, y).
void draw_fir_tree(std::int16_t x, std::int16_t y);
void draw_small_fir(std::int16_t x, std::int16_t y);
void draw_sapling(std::int16_t x, std::int16_t y);
// A round-crowned tree; `scale` 1 on the far bank, 2 (twice the size) on the near one.
void draw_leafy_tree(std::int16_t x, std::int16_t y, int scale);
