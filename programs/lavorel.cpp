// The lesson program, for a learner: the whole lesson in its window, or one scene, in English or French.
#include <cstdio>
#include <exception>
#include <iostream>
#include <new>
#include <string>
#include <string_view>

#include "lesson/lesson.h"
#include "platform/assets.h"
#include "platform/backend.h"
#include "i18n/catalogue.h"
#include "base/exit.h"
#include "programs/memory_reserve.h"
#include "cli/program_options.h"
#include "platform/sdl/window_backend.h"

namespace {

// Room for the window system: with too little, its libraries abort while the
// window opens (measured: at a 24.5 MB address-space limit).
constexpr std::size_t window_system_headroom = 2 * 1024 * 1024;

// The languages are the catalogues'.
std::string usage_text() {
    const std::string languages = cli::language_choices();
    return "usage: lavorel [--scene NAME] [--lang " + languages +
           "] [--read-aloud] | --list-scenes | --help\n"
           "\n"
           "La Vorel, a history lesson in a window. With no options, the whole lesson.\n"
           "\n"
           "  --scene NAME    play one scene alone (see --list-scenes), then end\n"
           "  --list-scenes   the scenes by name and title, one a line\n" +
           cli::language_option_usage(18) +
           "  --read-aloud    speak the words of each screen (through espeak-ng)\n"
           "  --help          this text\n"
           "\n"
           "Keys: any key goes on, ESC ends the lesson; a to d answer a question.\n"
           "Alt+Enter switches full screen.\n";
}

// The flag is true for the options that usage_text shows with a value. An option added here needs
// its line in usage_text as well.
constexpr cli::OptionSpec option_specs[] = {
    {"--scene", true}, {"--lang", true}, {"--read-aloud", false}, {"--list-scenes", false}, {"--help", false, "-h"},
};

// The reason comes first, then the whole help text, both on standard error; run returns the status
// given back here.
int fail_usage(const std::string& message) {
    std::cerr << "lavorel: " << message << "\n" << usage_text();
    return base::exit_usage;
}

// Everything that can be settled from the command line comes first, so a wrong option or a request
// for a list ends the program before a window is opened.
int run(int argc, char** argv) {
    const auto options = cli::parse_options(argc, argv, option_specs);
    if (!options) return fail_usage(options.reason());
    if (options->given("--help")) {
        std::cout << usage_text();
        return 0;
    }
    // Chosen after --help, which therefore still answers beside a language that is refused, and
    // before the scene list and the lesson, which show text to the learner.
    if (auto chosen = cli::choose_language(options->value("--lang")); !chosen) {
        return fail_usage(chosen.reason());
    }
    if (options->given("--list-scenes")) {
        std::cout << scene_list_text();
        return 0;
    }
    // Null stands for the whole lesson; the last line of run chooses by it.
    Routine routine = nullptr;
    if (const auto* scene = options->value("--scene")) {
        routine = find_routine(*scene);
        if (!routine) {
            std::cerr << "lavorel: unknown scene " << cli::shown_value(*scene) << " (see lavorel --list-scenes)\n";
            return base::exit_usage;
        }
    }

    platform::add_default_data_folders();
    platform::sdl::WindowOptions window_options;
    window_options.read_aloud = options->given("--read-aloud");
    auto window = platform::sdl::make_window_backend(window_options);
    if (!window) {
        std::fprintf(stderr, "lavorel: %s\n", window.reason().c_str());
        return base::exit_no_display;
    }
    platform::install_backend(window->get());
    // The window is shut down on every way out, an exception's included.
    struct Uninstall {
        // Locals are destroyed in reverse order, so this runs before `window` lets go of the
        // backend, and the installed pointer never outlives what it points to.
        ~Uninstall() { platform::install_backend(nullptr); }
    } uninstall;
    return routine ? run_single_routine(routine) : run_whole_lesson();
}

}  // namespace

int main(int argc, char** argv) {
    // The headroom is tried before run starts: if it cannot be had, the program ends with the
    // out-of-memory status instead of an abort inside the window libraries.
    return programs::run_program_guarded("lavorel", run, argc, argv, window_system_headroom);
}
