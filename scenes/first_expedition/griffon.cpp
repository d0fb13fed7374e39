// The Griffon: narration, the voyage and sinking, the wreck on the map.
// Placeholder: the routines are filled in by their own work.
#include "scenes/first_expedition/first_expedition.h"

void show_griffon() {}
