// Portaging: two men carry the canoe past rough water.
// Placeholder: the routines are filled in by their own work.
#include "scenes/first_expedition/first_expedition.h"

void show_portaging() {}
