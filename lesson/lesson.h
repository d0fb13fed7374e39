// The lesson table, the lesson order it drives, and running the lesson or one routine.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

using Routine = void (*)();

// What a routine of the lesson is.
enum class RoutineKind { title, scene, activity, question, results };

// One row of the lesson table.
struct LessonRoutine {
    std::string_view name;   // what --scene and the page's ?scene= take: "show_griffon"
    std::string_view title;  // for people, in English (a string literal; _() translates it): "The Griffon"
    RoutineKind kind;
    Routine routine;
    // How many questions the lesson asks right after this routine, in the quiz's order.
    int questions_after = 0;
    // What the routine needs first when it runs on its own, or nullptr.
    Routine prepare_alone = nullptr;
};
using LessonTable = std::span<const LessonRoutine>;

// The lesson's own table (lesson/lesson_table.cpp): every routine in the lesson's
// order. The question row is asked where the other rows' questions_after say.
LessonTable lesson_table();

// The steps a whole lesson takes, as its "scene" events name them:
// "title_screen", "show_explorer_intro", ..., "ask_question 0", ..., "offer_retry".
std::vector<std::string> lesson_steps(LessonTable table = lesson_table());

// The whole lesson from initgraph to the final closegraph (the entry point's steps).
void run_lesson(LessonTable table = lesson_table());

// Every module's state back to what a freshly started program holds; tests run
// the lesson many times in one process.
void reset_lesson_state();

// Runs the whole lesson from a fresh state, catching the program's exit;
// records "exit STATUS" and returns the status (0 at the normal end). An
// allocation that fails anywhere ends it by the out-of-heap path (12); any
// other exception with one line on standard error (70).
int run_whole_lesson(LessonTable table = lesson_table());

// The row of a routine by its name, for running it on its own; nullptr for an unknown name.
const LessonRoutine* find_lesson_routine(std::string_view name, LessonTable table = lesson_table());
// Its routine; nullptr for an unknown name.
Routine find_routine(std::string_view name, LessonTable table = lesson_table());
// The names of the table's routines, in the lesson's order.
std::vector<std::string_view> routine_names(LessonTable table = lesson_table());

// The list as --list-scenes prints it: each name, blanks, its title (in the
// lesson's language), one a line.
std::string scene_list_text(LessonTable table = lesson_table());
// The list as the page's list of scenes reads it: each name, a tab, its title
// (in the lesson's language), one a line.
std::string scene_list_for_page(LessonTable table = lesson_table());

// Opens graphics, runs one routine, closes graphics; catches the program's
// exit as run_whole_lesson does. A routine with something to prepare when
// alone (the later voyages' ship) has it prepared first. ask_question asks
// question_index as it stands.
int run_single_routine(Routine routine, LessonTable table = lesson_table());
