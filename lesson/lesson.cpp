// The lesson order from the first initgraph to the final closegraph, and running the
// lesson or one routine with the program's exit caught.
#include "lesson/lesson.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <exception>
#include <new>
#include <string>

#include "activities/activities.h"
#include "frame/frame_state.h"
#include "frame/image_block.h"
#include "frame/restart_graphics.h"
#include "frame/title.h"
#include "platform/backend.h"
#include "i18n/catalogue.h"
#include "base/exit.h"
#include "graphics/graphics.h"
#include "quiz/quiz.h"
#include "scenes/first_expedition/first_expedition.h"
#include "scenes/second_expedition/second_expedition.h"

namespace {

struct NamedRoutine {
    std::string_view name;
    std::string_view title;
    Routine routine;
};

// Every routine that can be run by name: the scenes of the lesson order, the
// title screen, one question and the retake offer.
constexpr std::array named_routines = {
    NamedRoutine{"title_screen", N_("The Title Screen"), title_screen},
    NamedRoutine{"show_explorer_intro", N_("The Explorer"), show_explorer_intro},
    NamedRoutine{"show_atlantic_crossing", N_("Crossing the Atlantic"), show_atlantic_crossing},
    NamedRoutine{"show_fort_frontenac", N_("Fort Frontenac"), show_fort_frontenac},
    NamedRoutine{"show_griffon", N_("The Griffon"), show_griffon},
    NamedRoutine{"show_royal_grant", N_("The King's Grant"), show_royal_grant},
    NamedRoutine{"show_canoe_trip", N_("Life on the River"), show_canoe_trip},
    NamedRoutine{"show_trading_intro", N_("The First Trade"), show_trading_intro},
    NamedRoutine{"show_portaging", N_("Portaging"), show_portaging},
    NamedRoutine{"show_forts_built", N_("Forts along the River"), show_forts_built},
    NamedRoutine{"show_fort_defence", N_("Defending the Fort"), show_fort_defence},
    NamedRoutine{"show_canoe_race", N_("The Canoe Race"), show_canoe_race},
    NamedRoutine{"show_hunting", N_("Hunting"), show_hunting},
    NamedRoutine{"show_river_mouth", N_("Claiming Louisiana"), show_river_mouth},
    NamedRoutine{"show_trading_return", N_("The Second Trade"), show_trading_return},
    NamedRoutine{"show_trip_success", N_("A Successful Expedition"), show_trip_success},
    NamedRoutine{"show_return_voyage", N_("The Voyage Home"), show_return_voyage},
    NamedRoutine{"show_colony_voyage_intro", N_("The King's Audience"), show_colony_voyage_intro},
    NamedRoutine{"show_four_ships", N_("Four Ships"), show_four_ships},
    NamedRoutine{"show_landing_map", N_("The Landing"), show_landing_map},
    NamedRoutine{"show_mutiny", N_("The Mutiny"), show_mutiny},
    NamedRoutine{"show_death", N_("The Death of La Vorel"), show_death},
    NamedRoutine{"ask_question", N_("A Quiz Question"), ask_question},
    NamedRoutine{"offer_retry", N_("The Quiz Results"), offer_retry},
};

constexpr auto scene_title_table = [] {
    std::array<SceneTitle, named_routines.size()> titles{};
    for (std::size_t i = 0; i < named_routines.size(); ++i)
        titles[i] = SceneTitle{named_routines[i].name, named_routines[i].title};
    return titles;
}();

std::string_view routine_name(Routine routine) {
    for (const auto& named : named_routines) {
        if (named.routine == routine) return named.name;
    }
    return "unknown";
}

// The routine that runs now, for the message of an internal error.
std::string_view running = "start";

// An exception the lesson does not expect: one line, and the program ends.
int internal_error(const char* what) {
    std::fprintf(stderr, "internal error in %.*s: %s\n", static_cast<int>(running.size()), running.data(),
                 what ? what : "an exception of unknown type");
    return platform::exit_internal_error;
}

void record_scene(Routine routine) {
    running = routine_name(routine);
    std::string event = "scene ";
    event += routine_name(routine);
    if (routine == ask_question) event += " " + std::to_string(question_index);
    platform::record(event);
}

void run_scene(Routine routine) {
    record_scene(routine);
    routine();
}

// The next question: every question but the first is preceded by one step of question_index.
void next_question() {
    ++question_index;
    run_scene(ask_question);
}

// Runs `body` until it returns or the program leaves; records and returns the
// exit status. An allocation that fails anywhere ends the lesson by the
// out-of-heap path.
template <typename Body>
int run_caught(Body body) {
    int status = 0;
    bool out_of_heap = false;
    running = "start";
    try {
        body();
    } catch (const platform::ProgramExit& exit) {
        status = exit.status;
    } catch (const std::bad_alloc&) {
        out_of_heap = true;
    } catch (const std::exception& failure) {
        status = internal_error(failure.what());
    } catch (...) {
        status = internal_error(nullptr);
    }
    // After the handler, when the unwinding has given back what the lesson held.
    if (out_of_heap) status = end_out_of_heap();
    try {
        platform::record("exit " + std::to_string(status));
    } catch (const std::bad_alloc&) {
    }
    return status;
}

}  // namespace

void reset_lesson_state() {
    reset_frame();
    reset_quiz();
    reset_first_expedition();
    reset_second_expedition();
    reset_activities();
}

void run_lesson() {
    open_graphics();
    run_scene(title_screen);
    run_scene(show_explorer_intro);
    run_scene(show_atlantic_crossing);
    run_scene(ask_question);  // question 1 with question_index as it starts, 0
    run_scene(show_fort_frontenac);
    next_question();
    run_scene(show_griffon);
    next_question();
    next_question();
    run_scene(show_royal_grant);
    next_question();
    run_scene(show_canoe_trip);
    run_scene(show_trading_intro);
    run_scene(show_portaging);
    run_scene(show_forts_built);
    run_scene(show_fort_defence);
    next_question();
    run_scene(show_canoe_race);
    run_scene(show_hunting);
    run_scene(show_river_mouth);
    next_question();
    next_question();
    run_scene(show_trading_return);
    run_scene(show_trip_success);
    run_scene(show_return_voyage);
    next_question();
    run_scene(show_colony_voyage_intro);
    next_question();
    run_scene(show_four_ships);
    run_scene(show_landing_map);
    next_question();
    run_scene(show_mutiny);
    run_scene(show_death);
    for (int i = 0; i < 4; ++i) next_question();
    run_scene(offer_retry);
    clearviewport();
    closegraph();
}

int run_whole_lesson() {
    reset_lesson_state();
    return run_caught(run_lesson);
}

Routine find_routine(std::string_view name) {
    for (const auto& named : named_routines) {
        if (named.name == name) return named.routine;
    }
    return nullptr;
}

std::vector<std::string_view> routine_names() {
    std::vector<std::string_view> names;
    for (const auto& named : named_routines) names.push_back(named.name);
    return names;
}

std::span<const SceneTitle> scene_titles() { return scene_title_table; }

std::string scene_list_text() {
    std::size_t widest = 0;
    for (const auto& scene : scene_title_table) widest = std::max(widest, scene.name.size());
    std::string text;
    for (const auto& scene : scene_title_table) {
        text += scene.name;
        text.append(widest + 2 - scene.name.size(), ' ');
        // The titles come from string literals, so each view ends in a zero.
        text += _(scene.title.data());
        text += '\n';
    }
    return text;
}

int run_single_routine(Routine routine) {
    return run_caught([routine] {
        record_scene(routine);
        open_graphics();
        // The later voyages sail the ship the outward crossing captured.
        if (routine == show_return_voyage || routine == show_four_ships) provide_ship_sprite();
        routine();
        closegraph();
    });
}
