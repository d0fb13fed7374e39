// lavorel-headless: runs the lesson, or one routine, from a key script with a virtual clock,
// writing PNG snapshots and an event log.
#include <cstdint>
#include <cstdio>
#include <exception>
#include <iterator>
#include <memory>
#include <new>
#include <string>
#include <string_view>

#include "frame/title.h"
#include "lesson/lesson.h"
#include "platform/assets.h"
#include "platform/backend.h"
#include "i18n/catalogue.h"
#include "base/exit.h"
#include "programs/memory_reserve.h"
#include "cli/program_options.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/key_script.h"
#include "base/result.h"
#include "quiz/quiz.h"

namespace {

// Signed, so that question_count - 1, the highest question number (14 for fifteen questions), can
// be used as a limit and in messages. The help text spells out its own 14, which has to follow if
// the table changes size.
constexpr int question_count = static_cast<int>(quiz_questions.size());

// The languages are the catalogues'.
std::string usage_text() {
    const std::string languages = cli::language_choices();
    return "usage: lavorel-headless [--scene NAME] [--question N] [--keys TEXT | --keys-file FILE]\n"
           "                        [--shots DIR] [--log FILE] [--lang " +
           languages +
           "] [--read-aloud]\n"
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
           "  --log FILE        the event log, one event a line, virtual milliseconds first\n" +
           cli::language_option_usage(20) +
           "  --read-aloud      log each screen's words as it would be read aloud:\n"
           "                    <ms> speak \"TEXT\" (speaking takes no time)\n"
           "  --list-scenes     the scenes by name and title, one a line, and nothing else\n"
           "  --help            this text\n"
           "\n"
           "Exit status: 0 normal end, 1 ESC, 2 a missing or damaged picture, 3 the key\n"
           "script ran out (stderr says where), 12 out of memory, 64 a bad command line\n"
           "(option, key script, key file or scene name), 70 an internal error, 73 a log\n"
           "or snapshot that cannot be written.\n";
}

// The flag is true for the options that take a value in usage_text. Rules between options are not
// expressed here; parse_command_line checks them.
constexpr cli::OptionSpec option_specs[] = {
    {"--scene", true}, {"--question", true}, {"--keys", true},        {"--keys-file", true},    {"--shots", true},
    {"--log", true},   {"--lang", true},     {"--read-aloud", false}, {"--list-scenes", false}, {"--help", false, "-h"},
};

// For errors where the reason alone is enough, such as a bad key script or an unknown scene. The
// default status is that of a bad command line; a log or snapshot folder that cannot be set up
// passes exit_cannot_write instead.
int fail(const std::string& message, int status = base::exit_usage) {
    std::fprintf(stderr, "lavorel-headless: %s\n", message.c_str());
    return status;
}

// For a command line that breaks the option rules: the help text follows the reason, on standard
// error, so standard output stays empty.
int fail_usage(const std::string& message) {
    std::fprintf(stderr, "lavorel-headless: %s\n%s", message.c_str(), usage_text().c_str());
    return base::exit_usage;
}

// The options, with the rules between them checked; the reason for the first broken one.
base::Result<cli::ParsedOptions> parse_command_line(int argc, char** argv) {
    auto options = cli::parse_options(argc, argv, option_specs);
    if (!options) return options;
    // Both would supply the keys of the same run, so the pair is refused rather than one being
    // preferred in silence.
    if (options->given("--keys") && options->given("--keys-file")) {
        return base::Failure{"give --keys or --keys-file, not both"};
    }
    if (const auto* question = options->value("--question")) {
        // The number is checked here with the same limit that run uses later, which is what lets
        // run dereference the second conversion without testing it.
        if (!cli::decimal_number(*question, question_count - 1)) {
            return base::Failure{"--question takes a question number from 0 to " + std::to_string(question_count - 1) +
                                 ", not " + cli::shown_value(*question)};
        }
        const auto* scene = options->value("--scene");
        // --question alone is accepted, since run then takes ask_question as the scene. Beside
        // another scene the number would have no effect, so that is refused: --scene title_screen
        // --question 3 ends here.
        if (scene && *scene != "ask_question") {
            return base::Failure{"--question goes with --scene ask_question, not " + cli::shown_value(*scene)};
        }
    }
    return options;
}

int run(int argc, char** argv) {
    const auto options = parse_command_line(argc, argv);
    if (!options) return fail_usage(options.reason());
    if (options->given("--help")) {
        const std::string usage = usage_text();
        std::fwrite(usage.data(), 1, usage.size(), stdout);
        return 0;
    }
    // Comes before the scene list and the run, so both follow the chosen language, and after
    // --help, which needs no choice.
    if (auto chosen = cli::choose_language(options->value("--lang")); !chosen) {
        return fail_usage(chosen.reason());
    }
    if (options->given("--list-scenes")) {
        const std::string list = scene_list_text();
        std::fwrite(list.data(), 1, list.size(), stdout);
        return 0;
    }

    // A key file is read as the run takes its keys, so a long one costs no memory.
    const auto* keys_file = options->value("--keys-file");
    const auto* keys_text = options->value("--keys");
    // Parsed even without --keys, because the backend's constructor takes a script in every case;
    // with --keys-file the stream opened below is handed to the backend as well.
    auto keys = platform::headless::parse_key_script(keys_text ? *keys_text : "");
    if (!keys) return fail(keys.reason());
    std::unique_ptr<platform::headless::KeyFileStream> key_stream;
    if (keys_file) {
        // Opened before any output is set up, so a key file that cannot be opened ends the run as
        // a command-line error and leaves no log or snapshot folder behind.
        auto opened = platform::headless::KeyFileStream::open(*keys_file);
        if (!opened) return fail(opened.reason());
        key_stream = std::move(*opened);
    }

    // Stays null when neither --scene nor --question is given, and null means the whole lesson.
    Routine routine = nullptr;
    const auto* question = options->value("--question");
    const auto* scene = options->value("--scene");
    if (scene || question) {
        // With --question 5 alone the name is ask_question. When both options are given,
        // parse_command_line has already made sure that the scene is ask_question too.
        const std::string name = scene ? *scene : "ask_question";
        routine = find_routine(name);
        if (!routine) return fail("unknown scene " + cli::shown_value(name));
    }

    platform::add_default_data_folders();
    // The script is moved into the backend, so `keys` must not be read after this. The backend
    // lives in this function's frame and has to be declared before `uninstall`, which is destroyed
    // first.
    platform::headless::HeadlessBackend backend(std::move(*keys));
    // Only the log and the snapshots are kept, and they are streamed: a long
    // key script costs no memory per event.
    backend.set_keep_events(false);
    if (key_stream) backend.set_key_stream(std::move(key_stream));
    backend.set_read_aloud(options->given("--read-aloud"));
    if (const auto* log = options->value("--log")) {
        // The log and the snapshot folder are set up before the lesson starts, so a path that
        // cannot be used ends the program with exit_cannot_write and no scene played. Nothing is
        // installed yet, so there is nothing to undo.
        if (auto opened = backend.set_log_file(*log); !opened) {
            return fail(opened.reason(), base::exit_cannot_write);
        }
    }
    if (const auto* shots = options->value("--shots")) {
        if (auto made = backend.set_shots_folder(*shots); !made) {
            return fail(made.reason(), base::exit_cannot_write);
        }
    }

    // Must be set before the routine runs, since ask_question takes its question from this global.
    // The value lies between 0 and 14, so the narrowing loses nothing.
    if (question) question_index = static_cast<std::int16_t>(*cli::decimal_number(*question, question_count - 1));
    platform::install_backend(&backend);
    struct Uninstall {
        // Runs before `backend` is destroyed, on an exception too, so no pointer to a dead local
        // stays installed.
        ~Uninstall() { platform::install_backend(nullptr); }
    } uninstall;
    int status = routine ? run_single_routine(routine) : run_whole_lesson();

    // Called after the lesson, when no more events or snapshots will come, and also when the
    // lesson ended with a status other than 0. The reason is printed in either case.
    if (auto finished = backend.finish(); !finished) {
        std::fprintf(stderr, "lavorel-headless: %s\n", finished.reason().c_str());
        // A run whose results were not written has not succeeded.
        if (status == 0) status = base::exit_cannot_write;
    }
    return status;
}

}  // namespace

// No headroom is asked for, as no window is opened: the reserve alone has to be had.
int main(int argc, char** argv) { return programs::run_program_guarded("lavorel-headless", run, argc, argv); }
