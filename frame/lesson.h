// The lesson order, the title screen and the graphics restart that ends every picture scene.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// What the first initgraph detected; every later initgraph reuses them.
extern std::int16_t graph_driver;
extern std::int16_t graph_mode;

void title_screen();
void title_map();
// closegraph, then initgraph with graph_driver and graph_mode: a blank screen
// with the default palette and drawing settings.
void restart_graphics();

// The whole lesson from initgraph to the final closegraph (the entry point's steps).
void run_lesson();

// Runs the whole lesson, catching the program's exit; records "exit STATUS"
// and returns the status (0 at the normal end).
int run_whole_lesson();

// The routines the lesson order calls, by name (plus title_screen, ask_question
// and offer_retry), for running one on its own; nullptr for an unknown name.
using Routine = void (*)();
Routine find_routine(std::string_view name);

// The routines that can be run by name, in lesson order, each with a short
// title for people ("The Griffon"): what the teacher's list of scenes and
// --list-scenes show.
struct SceneTitle {
    std::string_view name;
    std::string_view title;
};
std::span<const SceneTitle> scene_titles();
// The list as --list-scenes prints it: each name, blanks, its title, one a line.
std::string scene_list_text();

// Opens graphics, runs one routine, closes graphics; catches the program's
// exit as run_whole_lesson does.
int run_single_routine(Routine routine);
