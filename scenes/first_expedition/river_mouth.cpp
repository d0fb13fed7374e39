// The river mouth: the claimed land on the map and the flag-bearer.
// Placeholder: the routines are filled in by their own work.
#include "scenes/first_expedition/first_expedition.h"

void show_river_mouth() {}
