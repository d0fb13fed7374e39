// The canoe journey and the canoe race.
// Placeholder: the routines are filled in by their own work.
#include "activities/activities.h"

void show_canoe_trip() {}
void show_canoe_race() {}
