// Sound cues: play one WAV file by name and wait until it has finished.
#pragma once

namespace graphics {
// Finds `wav_name` as a data file (platform/assets.h) and plays it. A missing
// file or no audio device is silence: the call returns at once.
void play_cue(const char* wav_name);
}  // namespace graphics
