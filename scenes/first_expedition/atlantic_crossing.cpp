// The outward and return Atlantic crossings on the world map.
// Placeholder: the routines are filled in by their own work.
#include "scenes/first_expedition/first_expedition.h"

ImageBlock ship_sprite;

void show_atlantic_crossing() {}
void show_return_voyage() {}
void paint_crossing_map() {}
void paint_return_map() {}
