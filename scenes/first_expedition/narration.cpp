// The five narration screens, two with a typed-out line.
// Placeholder: the routines are filled in by their own work.
#include "scenes/first_expedition/first_expedition.h"

void show_explorer_intro() {}
void show_royal_grant() {}
void show_forts_built() {}
void show_trip_success() {}
void show_colony_voyage_intro() {}
