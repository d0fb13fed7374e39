// The fort defence: the arrow shot and the flames.
// Placeholder: the routines are filled in by their own work.
#include "scenes/second_expedition/second_expedition.h"

void show_fort_defence() {}
