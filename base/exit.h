// Leaving the program: one exception type with the exit status, caught in main and in tests.
#pragma once

namespace base {

struct ProgramExit {
    int status;
};

// The exit statuses: the lesson's own, then the sysexits convention's.
constexpr int exit_normal = 0;
constexpr int exit_escape = 1;           // ESC, or the window closed
constexpr int exit_bad_picture = 2;      // a missing or damaged picture
constexpr int exit_keys_ran_out = 3;     // the headless key script ran out
constexpr int exit_out_of_memory = 12;   // from any allocation
constexpr int exit_usage = 64;           // a bad command line
constexpr int exit_no_display = 69;      // no display to open the window on
constexpr int exit_internal_error = 70;  // an exception the lesson does not expect
constexpr int exit_cannot_write = 73;    // a log, snapshot or output file that cannot be written

[[noreturn]] void leave_program(int status);

}  // namespace base
