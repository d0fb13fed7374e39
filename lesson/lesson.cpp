// The lesson order the lesson table drives, from the first initgraph to the final closegraph,
// and running the lesson or one routine with the program's exit caught.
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

// The routine that runs now, for the message of an internal error.
std::string_view running = "start";

// An exception the lesson does not expect: one line, and the program ends.
int internal_error(const char* what) {
    std::fprintf(stderr, "internal error in %.*s: %s\n", static_cast<int>(running.size()), running.data(),
                 what ? what : "an exception of unknown type");
    return base::exit_internal_error;
}

// Records the "scene" event of a routine and names it as the one running.
void record_scene(std::string_view name, Routine routine) {
    running = name;
    std::string event = "scene ";
    event += name;
    if (routine == ask_question) event += " " + std::to_string(question_index);
    platform::record(event);
}

void run_scene(const LessonRoutine& row) {
    record_scene(row.name, row.routine);
    row.routine();
}

std::string_view routine_name(Routine routine, LessonTable table) {
    for (const auto& row : table) {
        if (row.routine == routine) return row.name;
    }
    return "unknown";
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
    } catch (const base::ProgramExit& exit) {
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

std::vector<std::string> lesson_steps(LessonTable table) {
    std::vector<std::string> steps;
    int asked = 0;
    for (const auto& row : table) {
        if (row.kind == RoutineKind::question) continue;
        steps.emplace_back(row.name);
        for (int i = 0; i < row.questions_after; ++i) steps.push_back("ask_question " + std::to_string(asked++));
    }
    return steps;
}

void run_lesson(LessonTable table) {
    open_graphics();
    const LessonRoutine* question = find_lesson_routine("ask_question", table);
    bool first_question = true;
    for (const auto& row : table) {
        // The question row is asked after the rows that say so, not in its own place.
        if (row.kind == RoutineKind::question) continue;
        run_scene(row);
        for (int i = 0; i < row.questions_after; ++i) {
            // Every question but the first is preceded by one step of question_index.
            if (!first_question) ++question_index;
            first_question = false;
            run_scene(*question);
        }
    }
    clearviewport();
    closegraph();
}

int run_whole_lesson(LessonTable table) {
    reset_lesson_state();
    return run_caught([table] { run_lesson(table); });
}

const LessonRoutine* find_lesson_routine(std::string_view name, LessonTable table) {
    for (const auto& row : table) {
        if (row.name == name) return &row;
    }
    return nullptr;
}

Routine find_routine(std::string_view name, LessonTable table) {
    const LessonRoutine* row = find_lesson_routine(name, table);
    return row ? row->routine : nullptr;
}

std::vector<std::string_view> routine_names(LessonTable table) {
    std::vector<std::string_view> names;
    for (const auto& row : table) names.push_back(row.name);
    return names;
}

std::string scene_list_text(LessonTable table) {
    std::size_t widest = 0;
    for (const auto& row : table) widest = std::max(widest, row.name.size());
    std::string text;
    for (const auto& row : table) {
        text += row.name;
        text.append(widest + 2 - row.name.size(), ' ');
        // The titles come from string literals, so each view ends in a zero.
        text += _(row.title.data());
        text += '\n';
    }
    return text;
}

std::string scene_list_for_page(LessonTable table) {
    std::string list;
    for (const auto& row : table) {
        list += row.name;
        list += '\t';
        list += _(row.title.data());
        list += '\n';
    }
    return list;
}

int run_single_routine(Routine routine, LessonTable table) {
    return run_caught([routine, table] {
        record_scene(routine_name(routine, table), routine);
        open_graphics();
        for (const auto& row : table) {
            if (row.routine == routine && row.prepare_alone) row.prepare_alone();
        }
        routine();
        closegraph();
    });
}
