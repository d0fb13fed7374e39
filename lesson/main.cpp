// The lesson program, for a learner: the whole lesson in its window. Reads no command line and no settings.
#include <cstdio>
#include <exception>
#include <new>
#include <string>

#include "lesson/lesson.h"
#include "platform/assets.h"
#include "platform/backend.h"
#include "platform/exit.h"
#include "platform/memory_reserve.h"
#include "platform/sdl/window_backend.h"

namespace {

constexpr std::size_t window_system_headroom = 2 * 1024 * 1024;

int run() {
    platform::add_default_data_folders();
    std::string error;
    auto window = platform::sdl::make_window_backend(error);
    if (!window) {
        std::fprintf(stderr, "lavorel: %s\n", error.c_str());
        return platform::exit_no_display;
    }
    platform::install_backend(window.get());
    // The window is shut down on every way out, an exception's included.
    struct Uninstall {
        ~Uninstall() { platform::install_backend(nullptr); }
    } uninstall;
    return run_whole_lesson();
}

}  // namespace

int main() {
    // The lesson turns its own failures into statuses; what reaches here came
    // before it could show anything, or is a fault of the program.
    // Room for the window system too: with too little, its libraries abort
    // while the window opens (measured: at a 24.5 MB address-space limit).
    if (!platform::keep_memory_reserve(window_system_headroom)) {
        std::fputs("lavorel: out of memory\n", stderr);
        return platform::exit_out_of_memory;
    }
    try {
        return run();
    } catch (const std::bad_alloc&) {
        std::fputs("lavorel: out of memory\n", stderr);
        return platform::exit_out_of_memory;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "lavorel: internal error: %s\n", failure.what());
    } catch (...) {
        std::fputs("lavorel: internal error\n", stderr);
    }
    return platform::exit_internal_error;
}
