// Fort Frontenac on the Great Lakes map.
// Placeholder: the routines are filled in by their own work.
#include "scenes/first_expedition/first_expedition.h"

void show_fort_frontenac() {}
