// The four ships crossing and their fates.
// Placeholder: the routines are filled in by their own work.
#include "scenes/second_expedition/second_expedition.h"

void show_four_ships() {}
