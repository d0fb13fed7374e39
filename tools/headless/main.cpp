// lavorel-headless: runs the lesson, or one routine, from a key script with a virtual clock,
// writing PNG snapshots and an event log.
#include <cstdint>
#include <cstdio>
#include <exception>
#include <iterator>
#include <new>
#include <optional>
#include <string>
#include <string_view>

#include "frame/title.h"
#include "lesson/lesson.h"
#include "platform/assets.h"
#include "platform/backend.h"
#include "platform/catalogue.h"
#include "platform/exit.h"
#include "platform/memory_reserve.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/key_script.h"
#include "platform/result.h"
#include "quiz/quiz.h"

namespace {

// Parses the command line into Options, then readies language, key script, routine and backend in
// that order, and plays one routine or the whole lesson against the installed backend. Control
// goes from main through platform::run_program_guarded to run, which calls parse_options first. A
// bad option, key script or scene name ends the run before the log or snapshot folder is set up.
// The status comes from the routine, unless finishing the output fails after a normal end.
constexpr int question_count = static_cast<int>(quiz_questions.size());

// The range 0 to 14 is written out by hand here, while parse_options takes its limit from
// quiz_questions, so a change in the number of questions must be made in this text too.
constexpr std::string_view usage_text =
    "usage: lavorel-headless [--scene NAME] [--question N] [--keys TEXT | --keys-file FILE]\n"
    "                        [--shots DIR] [--log FILE] [--lang en|fr] [--read-aloud]\n"
    "                        | --list-scenes | --help\n"
    "\n"
    "Runs the lesson (or, with --scene, one routine such as show_griffon, title_screen,\n"
    "ask_question or offer_retry) on a virtual screen with a virtual clock.\n"
    "\n"
    "  --scene NAME      run one routine by name instead of the whole lesson\n"
    "  --question N      with --scene ask_question (or alone): ask question N, 0 to 14\n"
    "  --keys TEXT       the keys to type, one code per character:\n"
    "                      \\e ESC  \\n ENTER  \\b BACKSPACE  \\t TAB  \\\\ backslash  \\{ brace\n"
    "                      {F1}..{F10} {UP} {DOWN} {LEFT} {RIGHT} {HOME} {END}\n"
    "                      {PGUP} {PGDN} {INS} {DEL}  (each as 0 and its scan code)\n"
    "  --keys-file FILE  the keys from a file, same syntax, laid out freely: '#'\n"
    "                    starts a comment, blanks and line breaks type nothing,\n"
    "                    '.' is a space (the key where any key goes on);\n"
    "                    \\s \\. \\# type a space, a full stop, a hash\n"
    "  --shots DIR       a PNG of the screen at every key wait and at the end:\n"
    "                    DIR/0001-title_screen.png, DIR/0002-..., ...\n"
    "  --log FILE        the event log, one event a line, virtual milliseconds first\n"
    "  --lang en|fr      the lesson in English or in French; without it, French when\n"
    "                    LC_ALL, LC_MESSAGES or LANG names French, else English\n"
    "  --read-aloud      log each screen's words as it would be read aloud:\n"
    "                    <ms> speak \"TEXT\" (speaking takes no time)\n"
    "  --list-scenes     the scenes by name and title, one a line, and nothing else\n"
    "  --help            this text\n"
    "\n"
    "Exit status: 0 normal end, 1 ESC, 2 a missing or damaged picture, 3 the key\n"
    "script ran out (stderr says where), 12 out of memory, 64 a bad command line\n"
    "(option, key script, key file or scene name), 70 an internal error, 73 a log\n"
    "or snapshot that cannot be written.\n";

// An empty optional means the option was not given, which differs from an empty value: --keys ""
// counts as given. The repeat and conflict checks in parse_options rest on that difference.
struct Options {
    std::optional<std::string> scene;
    std::optional<std::string> question;
    std::optional<std::string> keys;
    std::optional<std::string> keys_file;
    std::optional<std::string> shots;
    std::optional<std::string> log;
    std::optional<std::string> lang;
    bool help = false;
    bool read_aloud = false;
    bool list_scenes = false;
};

// Returns the status it is given, so that a caller can report and leave in one statement. The
// default suits bad input; output failures pass exit_cannot_write.
int fail(const std::string& message, int status = platform::exit_usage) {
    std::fprintf(stderr, "lavorel-headless: %s\n", message.c_str());
    return status;
}

// A string_view carries no promise of a closing zero, so the text is printed by length, and the
// precision of %.*s must be an int.
int fail_usage(const std::string& message) {
    std::fprintf(stderr, "lavorel-headless: %s\n%.*s", message.c_str(), static_cast<int>(usage_text.size()),
                 usage_text.data());
    return platform::exit_usage;
}

// The reason for an unknown option, a missing value or a repeat.
platform::Result<Options> parse_options(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            continue;
        }
        if (arg == "--read-aloud") {
            options.read_aloud = true;
            continue;
        }
        if (arg == "--list-scenes") {
            options.list_scenes = true;
            continue;
        }
        // The options that take a value share the checks below through a pointer to their field; a
        // new one needs only its field and a line here.
        std::optional<std::string>* slot = arg == "--scene"       ? &options.scene
                                           : arg == "--question"  ? &options.question
                                           : arg == "--keys"      ? &options.keys
                                           : arg == "--keys-file" ? &options.keys_file
                                           : arg == "--shots"     ? &options.shots
                                           : arg == "--log"       ? &options.log
                                           : arg == "--lang"      ? &options.lang
                                                                  : nullptr;
        // A bare word also ends up here, since there are no positional arguments.
        if (!slot) {
            return platform::Failure{"unknown option " + std::string(arg)};
        }
        // Only the presence of a next argument is checked, not its look: in "--keys --shots" the
        // text --shots becomes the keys.
        if (i + 1 == argc) {
            return platform::Failure{std::string(arg) + " needs a value"};
        }
        if (*slot) {
            return platform::Failure{std::string(arg) + " given twice"};
        }
        *slot = argv[++i];
    }
    // Checked after the loop, so the order of the two options does not matter.
    if (options.keys && options.keys_file) {
        return platform::Failure{"give --keys or --keys-file, not both"};
    }
    if (options.question) {
        const std::string& text = *options.question;
        const bool number =
            !text.empty() && text.size() <= 2 && text.find_first_not_of("0123456789") == std::string::npos;
        // At most two digits reach std::stoi, so it can neither throw nor overflow. "07" is taken
        // as 7, while "-1", "100" and an empty value fail the test before it.
        if (!number || std::stoi(text) >= question_count) {
            return platform::Failure{"--question takes a question number from 0 to " +
                                     std::to_string(question_count - 1) + ", not " + text};
        }
        // Filled in before the comparison below, so that --question alone selects the scene.
        if (!options.scene) options.scene = "ask_question";
        if (*options.scene != "ask_question") {
            return platform::Failure{"--question goes with --scene ask_question, not " + *options.scene};
        }
    }
    return options;
}

int run(int argc, char** argv) {
    const auto options = parse_options(argc, argv);
    if (!options) return fail_usage(options.reason());
    // Help comes before the language is set, so an unknown --lang does not block it; an unknown
    // option still does, as parsing has to succeed first.
    if (options->help) {
        std::fwrite(usage_text.data(), 1, usage_text.size(), stdout);
        return 0;
    }
    const std::string language = options->lang ? *options->lang : platform::language_of_environment();
    // Set before the scene list is built or a routine runs, so that both come after the choice.
    if (!platform::set_language(language)) return fail_usage("unknown language " + language + " (en or fr)");

    if (options->list_scenes) {
        const std::string list = scene_list_text();
        std::fwrite(list.data(), 1, list.size(), stdout);
        return 0;
    }

    // With neither option, an empty script is parsed.
    const auto keys = options->keys_file ? platform::headless::read_key_file(*options->keys_file)
                                         : platform::headless::parse_key_script(options->keys.value_or(""));
    if (!keys) return fail(keys.reason());

    Routine routine = nullptr;
    if (options->scene) {
        routine = find_routine(*options->scene);
        // A null routine means the whole lesson further down, so an unknown name has to stop here
        // or it would start the lesson instead.
        if (!routine) return fail("unknown scene " + *options->scene);
    }

    platform::add_default_data_folders();
    platform::headless::HeadlessBackend backend(*keys);
    backend.set_read_aloud(options->read_aloud);
    if (options->log) {
        // Opened before the run, so a path that cannot be written is reported before anything is
        // played.
        if (auto opened = backend.set_log_file(*options->log); !opened) {
            return fail(opened.reason(), platform::exit_cannot_write);
        }
    }
    if (options->shots) {
        if (auto made = backend.set_shots_folder(*options->shots); !made) {
            return fail(made.reason(), platform::exit_cannot_write);
        }
    }

    // parse_options has already checked the text, so this conversion cannot fail. It must come
    // before the routine starts.
    if (options->question) question_index = static_cast<std::int16_t>(std::stoi(*options->question));
    platform::install_backend(&backend);
    // Declared after backend and so destroyed before it: on a return or an exception the pointer
    // is withdrawn while the backend still exists.
    struct Uninstall {
        ~Uninstall() { platform::install_backend(nullptr); }
    } uninstall;
    int status = routine ? run_single_routine(routine) : run_whole_lesson();

    // A failure here is always printed, but a nonzero status from the routine, such as 1 for ESC,
    // is kept.
    if (auto finished = backend.finish(); !finished) {
        std::fprintf(stderr, "lavorel-headless: %s\n", finished.reason().c_str());
        // A run whose results were not written has not succeeded.
        if (status == 0) status = platform::exit_cannot_write;
    }
    return status;
}

}  // namespace

// run catches nothing itself; an exception that leaves it goes to the guard.
int main(int argc, char** argv) { return platform::run_program_guarded("lavorel-headless", run, argc, argv); }
