// Leaving the program: one exception type with the exit status, caught in main and in tests.
#pragma once

namespace platform {

struct ProgramExit {
    int status;
};

// 0 normal end, 1 ESC or a closed window, 2 a missing or damaged picture,
// 3 a key script that ran out, 12 out of memory.
[[noreturn]] void leave_program(int status);

}  // namespace platform
