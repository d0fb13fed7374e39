// The lesson program, for a learner: the whole lesson in its window. Reads no command line and no settings.
#include <iostream>
#include <string>

#include "lesson/lesson.h"
#include "platform/assets.h"
#include "platform/backend.h"
#include "platform/sdl/window_backend.h"

int main() {
    platform::add_default_data_folders();
    auto window = platform::sdl::make_window_backend();
    if (!window) {
        std::cerr << "lavorel: " << window.reason() << "\n";
        return 1;
    }
    platform::install_backend(window->get());
    const int status = run_whole_lesson();
    platform::install_backend(nullptr);
    return status;
}
