// The first expedition's scenes, as the lesson order calls them.
#pragma once

#include "frame/image_block.h"

// The 14 x 14 ship captured by the outward crossing, reused by the return
// voyage and the four ships' crossing, which frees it.
extern ImageBlock ship_sprite;

void show_explorer_intro();
void show_atlantic_crossing();
void show_return_voyage();
void paint_crossing_map();
void paint_return_map();
void show_royal_grant();
void show_forts_built();
void show_trip_success();
void show_colony_voyage_intro();
void show_fort_frontenac();
void show_griffon();
void show_portaging();
void show_river_mouth();
