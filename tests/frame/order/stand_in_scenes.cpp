// Stand-ins for every scene routine of the lesson order (each records that it ran, draws nothing) and the state they keep.
#include "activities/activities.h"
#include "platform/backend.h"
#include "scenes/first_expedition/first_expedition.h"
#include "scenes/second_expedition/second_expedition.h"

// The stand-ins keep no state; the lesson still resets each module before a run.
void reset_first_expedition() { platform::record("reset first_expedition"); }
void reset_second_expedition() { platform::record("reset second_expedition"); }
void reset_activities() { platform::record("reset activities"); }

#define STAND_IN(name) \
    void name() { platform::record("ran " #name); }

STAND_IN(show_explorer_intro)
STAND_IN(show_atlantic_crossing)
STAND_IN(show_fort_frontenac)
STAND_IN(show_griffon)
STAND_IN(show_royal_grant)
STAND_IN(show_canoe_trip)
STAND_IN(show_trading_intro)
STAND_IN(show_portaging)
STAND_IN(show_forts_built)
STAND_IN(show_fort_defence)
STAND_IN(show_canoe_race)
STAND_IN(show_hunting)
STAND_IN(show_river_mouth)
STAND_IN(show_trading_return)
STAND_IN(show_trip_success)
STAND_IN(show_return_voyage)
STAND_IN(show_colony_voyage_intro)
STAND_IN(show_four_ships)
STAND_IN(show_landing_map)
STAND_IN(show_mutiny)
STAND_IN(show_death)
