// The web backend's factory; built only for the browser, where the rest of the program never sees the page.
#pragma once

#include <memory>

#include "platform/backend.h"

namespace platform::web {
// Attaches to the page: draws on the canvas Module.canvas (or the page's
// first <canvas>), takes keys from the window's keydown events from now on,
// and plays cues through the page's audio context. Destroying it detaches
// from the page; one backend is attached at a time.
std::unique_ptr<Backend> make_web_backend();
}  // namespace platform::web
