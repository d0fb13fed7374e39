// lavorel-picture: the picture codec on the command line (info, decode, encode).
#include <cstdio>
#include <exception>
#include <new>
#include <string_view>
#include <vector>

#include "platform/exit.h"
#include "platform/memory_reserve.h"
#include "tools/picture/picture_commands.h"

// Passes the arguments to run_picture_command and returns its status, turning exceptions that
// escape it into a message and an exit status.
int main(int argc, char** argv) {
    if (!platform::keep_memory_reserve()) {
        std::fputs("lavorel-picture: out of memory\n", stderr);
        return platform::exit_out_of_memory;
    }
    try {
        // The program name is skipped; the views point into argv, which outlives them.
        const std::vector<std::string_view> args(argv + 1, argv + argc);
        return run_picture_command(args);
    } catch (const std::bad_alloc&) {
        // Caught ahead of std::exception, its base class, which would otherwise take it as an
        // internal error.
        std::fputs("lavorel-picture: out of memory\n", stderr);
        return platform::exit_out_of_memory;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "lavorel-picture: internal error: %s\n", failure.what());
    } catch (...) {
        std::fputs("lavorel-picture: internal error\n", stderr);
    }
    return platform::exit_internal_error;
}
