// The window backend's factory; the rest of the program never sees SDL.
#pragma once

#include <memory>
#include <string>

#include "platform/backend.h"
#include "base/result.h"

namespace platform::sdl {

struct WindowOptions {
    // Each screen's words spoken through espeak-ng, on the cues' audio device;
    // silence where there is no device or no speech.
    bool read_aloud = false;
};

// Opens the "La Vorel" window; a one-line reason when there is no display to
// open it on, or the window system refused it.
base::Result<std::unique_ptr<Backend>> make_window_backend(const WindowOptions& options = {});
// Whether the last sound cue of this window backend went to a sound device
// (false without one, for a file it could not play, and for other backends):
// for measuring cues, which return at once when they cannot play.
bool last_cue_reached_device(const Backend& backend);
// The name of the SDL audio driver the window plays through ("dummy", "disk", "alsa", ...), "" without one.
std::string audio_driver();
}  // namespace platform::sdl
