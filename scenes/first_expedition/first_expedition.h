// The first expedition's scenes, as the lesson order calls them, with their drawings and sprites.
#pragma once

#include <initializer_list>
#include <span>

#include <cstdint>

#include "frame/drawing.h"
#include "frame/image_block.h"
#include "picture/scene_texts.h"

// The 14 x 14 ship captured by the outward crossing, reused by the return
// voyage and the four ships' crossing, which frees it.
extern ImageBlock ship_sprite;

// The Griffon under sail (121 x 76) and its wreck (77 x 81); show_griffon_voyage
// captures both and frees them before it returns.
extern ImageBlock griffon_sprite;
extern ImageBlock wreck_sprite;

// The three frames of the portage walk; animate_portage captures and frees them.
extern ImageBlock portage_frame_a;
extern ImageBlock portage_frame_b;
extern ImageBlock portage_frame_c;

// The sprites above freed: what a freshly started program holds. The lesson
// calls it before each run.
void reset_first_expedition();

// Narration screens, each in its own file; explorer_intro and forts_built end
// with a caption typed through type_out (typed_caption.h).
void show_explorer_intro();
void show_royal_grant();
void show_forts_built();
void show_trip_success();
void show_colony_voyage_intro();

// The Atlantic crossings on the world map; the paint routines colour the map
// just after it is shown (paint_return_map also serves the four ships' crossing).
// capture_ship_sprite draws the small ship on a cleared screen and captures it
// into ship_sprite, as the outward crossing does first. provide_ship_sprite,
// for the later voyages run on their own, does so (and restarts graphics)
// unless a ship is held.
void capture_ship_sprite();
void provide_ship_sprite();
void show_atlantic_crossing();
void show_return_voyage();
void paint_crossing_map();
void paint_return_map();
// Where those fills start, on the coastlines of world2.bgi (every fill stops at colour 0):
// France, LIGHTCYAN, on both maps; the New World's regions, GREEN, on each map.
Point france_seed();
std::span<const Point> crossing_green_seeds();
std::span<const Point> return_green_seeds();
// The two pixels of the crossing map's coast that no fill reaches, painted GREEN one by one.
std::span<const Point> crossing_coast_pixels();
// One frame of a voyage at (x, y): ship_sprite XOR-put, 50 ms, XOR-put again.
void sail_frame(int x, int y);
// The opening of every voyage (the two crossings and the four ships'): a cleared
// screen, world2.bgi at the top, `paint` colouring it, and the place names in
// SMALL_FONT 6, WHITE, in the order given.
void open_voyage_map(void (*paint)(), std::initializer_list<scene_texts::SceneText> labels);

void show_fort_frontenac();

// The Griffon: narration, then the voyage and sinking, then the wreck on the map.
void show_griffon();
void show_griffon_voyage();
void show_griffon_wreck_map();

// Portaging. The drawing routines add `dx` to every x they draw; rows are fixed.
void show_portaging();
void animate_portage();
void draw_portage_canoe(std::int16_t dx);
void draw_carrier_a(std::int16_t dx);
void draw_carrier_b(std::int16_t dx);
void draw_carrier_c(std::int16_t dx);

// The claimed ground under the flag-bearer: rows from the pole's foot to below his feet.
inline constexpr int claimed_ground_top = 263, claimed_ground_bottom = 297;
// The river's mouth: narration, the claimed area on the map, the flag-bearer.
// draw_flag_bearer draws the outline in the current colour and fills the flag
// green, white and red; erase_flag_bearer draws the outline in the current
// colour (BLACK) and fills the stripes black. Neither draws the legs.
void show_river_mouth();
void show_claimed_area_map();
void animate_claiming();
void draw_flag_bearer(std::int16_t dx);
void erase_flag_bearer(std::int16_t dx);
