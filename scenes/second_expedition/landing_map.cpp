// Where the last ship ran aground.
// Placeholder: the routines are filled in by their own work.
#include "scenes/second_expedition/second_expedition.h"

void show_landing_map() {}
