// The window backend's factory; the rest of the program never sees SDL.
#pragma once

#include <memory>
#include <string>

#include "platform/backend.h"

namespace platform::sdl {

struct WindowOptions {
    // Each screen's words spoken through espeak-ng, on the cues' audio device;
    // silence where there is no device or no speech.
    bool read_aloud = false;
};

// Opens the "La Vorel" window; nullptr with a one-line reason in `error` when
// there is no display to open it on.
std::unique_ptr<Backend> make_window_backend(std::string& error, const WindowOptions& options = {});
}  // namespace platform::sdl
