// The lesson order, the routines it calls by name, and running the lesson or one routine.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

// The whole lesson from initgraph to the final closegraph (the entry point's steps).
void run_lesson();

// Every module's state back to what a freshly started program holds; tests run
// the lesson many times in one process.
void reset_lesson_state();

// Runs the whole lesson from a fresh state, catching the program's exit;
// records "exit STATUS" and returns the status (0 at the normal end). An
// allocation that fails anywhere ends it by the out-of-heap path (12); any
// other exception with one line on standard error (70).
int run_whole_lesson();

// The routines the lesson order calls, by name (plus title_screen, ask_question
// and offer_retry), for running one on its own; nullptr for an unknown name.
using Routine = void (*)();
Routine find_routine(std::string_view name);
// The names of those routines, in the lesson's order.
std::vector<std::string_view> routine_names();

// The routines that can be run by name, in lesson order, each with a short
// title for people ("The Griffon"): what the teacher's list of scenes and
// --list-scenes show.
struct SceneTitle {
    std::string_view name;
    std::string_view title;
};
std::span<const SceneTitle> scene_titles();
// The list as --list-scenes prints it: each name, blanks, its title (in the
// lesson's language), one a line.
std::string scene_list_text();

// Opens graphics, runs one routine, closes graphics; catches the program's
// exit as run_whole_lesson does. The return voyage and the four ships'
// crossing first capture the ship the outward crossing would have left them.
// ask_question asks question_index as it stands.
int run_single_routine(Routine routine);
