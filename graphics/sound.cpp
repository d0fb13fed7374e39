// Sound cues: a WAV file found among the data files, played by the backend; silence otherwise.
#include "graphics/sound.h"

#include <string>

#include "platform/assets.h"
#include "platform/backend.h"
#include "formats/wav_file.h"
#include "graphics/words.h"

namespace graphics {

void play_cue(const char* wav_name) {
    const std::string name = wav_name ? wav_name : "";
    // No command line is built and nothing is run: the backend plays the file itself.
    const auto file = platform::find_data_file(name);
    // The lesson waits for the cue: a pause like a delay.
    const auto format = file ? formats::read_wav_format(*file) : std::nullopt;
    internal::before_pause(format ? format->duration_ms : 0);
    platform::record("cue " + name);
    if (!file) return;
    platform::backend().play_wav(*file, platform::screen());
}

}  // namespace graphics
