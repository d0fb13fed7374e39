// The mutiny and the death of the explorer.
// Placeholder: the routines are filled in by their own work.
#include "scenes/second_expedition/second_expedition.h"

void show_mutiny() {}
void show_death() {}
