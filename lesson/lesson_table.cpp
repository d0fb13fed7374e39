// The lesson table: every routine of the lesson in its order, with its name, title and kind, and
// the questions asked after it. Adding a scene is its file, one row here and its words in po/.
#include "activities/activities.h"
#include "frame/title.h"
#include "lesson/lesson.h"
#include "i18n/catalogue.h"
#include "quiz/quiz.h"
#include "scenes/first_expedition/first_expedition.h"
#include "scenes/second_expedition/second_expedition.h"

namespace {

using Kind = RoutineKind;

// The later voyages sail the ship the outward crossing captured, so alone they capture it first.
constexpr std::array lesson_routines = {
    LessonRoutine{"title_screen", N_("The Title Screen"), Kind::title, title_screen},
    LessonRoutine{"show_explorer_intro", N_("The Explorer"), Kind::scene, show_explorer_intro},
    LessonRoutine{"show_atlantic_crossing", N_("Crossing the Atlantic"), Kind::scene, show_atlantic_crossing, 1},
    LessonRoutine{"show_fort_frontenac", N_("Fort Frontenac"), Kind::scene, show_fort_frontenac, 1},
    LessonRoutine{"show_griffon", N_("The Griffon"), Kind::scene, show_griffon, 2},
    LessonRoutine{"show_royal_grant", N_("The King's Grant"), Kind::scene, show_royal_grant, 1},
    LessonRoutine{"show_canoe_trip", N_("Life on the River"), Kind::scene, show_canoe_trip},
    LessonRoutine{"show_trading_intro", N_("The First Trade"), Kind::activity, show_trading_intro},
    LessonRoutine{"show_portaging", N_("Portaging"), Kind::scene, show_portaging},
    LessonRoutine{"show_forts_built", N_("Forts along the River"), Kind::scene, show_forts_built},
    LessonRoutine{"show_fort_defence", N_("Defending the Fort"), Kind::activity, show_fort_defence, 1},
    LessonRoutine{"show_canoe_race", N_("The Canoe Race"), Kind::activity, show_canoe_race},
    LessonRoutine{"show_hunting", N_("Hunting"), Kind::scene, show_hunting},
    LessonRoutine{"show_river_mouth", N_("Claiming Louisiana"), Kind::scene, show_river_mouth, 2},
    LessonRoutine{"show_trading_return", N_("The Second Trade"), Kind::activity, show_trading_return},
    LessonRoutine{"show_trip_success", N_("A Successful Expedition"), Kind::scene, show_trip_success},
    LessonRoutine{"show_return_voyage", N_("The Voyage Home"), Kind::scene, show_return_voyage, 1, provide_ship_sprite},
    LessonRoutine{"show_colony_voyage_intro", N_("The King's Audience"), Kind::scene, show_colony_voyage_intro, 1},
    LessonRoutine{"show_four_ships", N_("Four Ships"), Kind::scene, show_four_ships, 0, provide_ship_sprite},
    LessonRoutine{"show_landing_map", N_("The Landing"), Kind::scene, show_landing_map, 1},
    LessonRoutine{"show_mutiny", N_("The Mutiny"), Kind::scene, show_mutiny},
    LessonRoutine{"show_death", N_("The Death of La Vorel"), Kind::scene, show_death, 4},
    LessonRoutine{"ask_question", N_("A Quiz Question"), Kind::question, ask_question},
    LessonRoutine{"offer_retry", N_("The Quiz Results"), Kind::results, offer_retry},
};

}  // namespace

LessonTable lesson_table() { return lesson_routines; }
