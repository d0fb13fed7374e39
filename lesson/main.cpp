// The lesson program, for a learner: the whole lesson in its window, or one scene, in English or French.
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "lesson/lesson.h"
#include "platform/assets.h"
#include "platform/backend.h"
#include "platform/catalogue.h"
#include "platform/sdl/window_backend.h"

namespace {

// A command line the program cannot follow (sysexits' EX_USAGE).
constexpr int bad_command_line = 64;

// Goes to standard output for --help, and to standard error, after the reason, for a bad option or
// language.
constexpr std::string_view usage_text =
    "usage: lavorel [--scene NAME] [--lang en|fr] [--read-aloud] | --list-scenes | --help\n"
    "\n"
    "La Vorel, a history lesson in a window. With no options, the whole lesson.\n"
    "\n"
    "  --scene NAME    play one scene alone (see --list-scenes), then end\n"
    "  --list-scenes   the scenes by name and title, one a line\n"
    "  --lang en|fr    the lesson in English or in French; without it, French when\n"
    "                  LC_ALL, LC_MESSAGES or LANG names French, else English\n"
    "  --read-aloud    speak the words of each screen (through espeak-ng)\n"
    "  --help          this text\n"
    "\n"
    "Keys: any key goes on, ESC ends the lesson; a to d answer a question.\n"
    "Alt+Enter switches full screen.\n";

// An empty scene stands for the whole lesson, an empty lang for the environment's language.
struct Options {
    std::optional<std::string> scene;
    std::optional<std::string> lang;
    bool read_aloud = false;
    bool list_scenes = false;
    bool help = false;
};

// The reason for an unknown option or a missing value.
platform::Result<Options> parse_options(int argc, char** argv) {
    Options options;
    // A repeated option keeps its last value. The first bad argument ends the parse, so --help
    // followed by an unknown option gives the error and not the help.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--list-scenes") {
            options.list_scenes = true;
        } else if (arg == "--read-aloud") {
            options.read_aloud = true;
        } else if (arg == "--scene") {
            // The test keeps ++i inside argv. The next argument is the value whatever it looks
            // like: "--scene --help" looks for a scene named --help.
            if (i + 1 == argc) return platform::Failure{"--scene needs a name (see --list-scenes)"};
            options.scene = argv[++i];
        } else if (arg == "--lang") {
            if (i + 1 == argc) return platform::Failure{"--lang needs a language (en or fr)"};
            options.lang = argv[++i];
        } else {
            return platform::Failure{"unknown option " + std::string(arg)};
        }
    }
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    const auto options = parse_options(argc, argv);
    if (!options) {
        std::cerr << "lavorel: " << options.reason() << "\n" << usage_text;
        return bad_command_line;
    }
    if (options->help) {
        std::cout << usage_text;
        return 0;
    }
    const std::string language = options->lang ? *options->lang : platform::language_of_environment();
    // Must come before the list is printed, because scene_list_text translates the titles as it
    // builds them.
    if (!platform::set_language(language)) {
        std::cerr << "lavorel: unknown language " << language << " (en or fr)\n" << usage_text;
        return bad_command_line;
    }
    if (options->list_scenes) {
        std::cout << scene_list_text();
        return 0;
    }
    // Stays null for the whole lesson. A name is looked up before the window is made, so an
    // unknown scene ends the program without opening one.
    Routine routine = nullptr;
    if (options->scene) {
        routine = find_routine(*options->scene);
        if (!routine) {
            std::cerr << "lavorel: unknown scene " << *options->scene << " (see lavorel --list-scenes)\n";
            return bad_command_line;
        }
    }

    platform::add_default_data_folders();
    platform::sdl::WindowOptions window_options;
    window_options.read_aloud = options->read_aloud;
    auto window = platform::sdl::make_window_backend(window_options);
    if (!window) {
        std::cerr << "lavorel: " << window.reason() << "\n";
        return 1;
    }
    // The platform gets a plain pointer while window keeps the ownership, so the backend is taken
    // out again before window is destroyed at the end of main.
    platform::install_backend(window->get());
    // Both runners catch the program's exit and return its status, so the backend is also taken
    // out after an early end.
    const int status = routine ? run_single_routine(routine) : run_whole_lesson();
    platform::install_backend(nullptr);
    return status;
}
