// lavorel-sounds: synthesises thunder.wav, crash.wav, bang.wav and blub.wav into a folder.
//
//   lavorel-sounds OUT_DIR
#include <cstdio>

#include "art/sounds/synth.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: lavorel-sounds OUT_DIR\n");
        return 2;
    }
    for (const sounds::Cue& cue : sounds::all_cues()) {
        if (auto written = sounds::write_wav(std::filesystem::path(argv[1]) / cue.name, cue.make()); !written) {
            std::fprintf(stderr, "lavorel-sounds: %s\n", written.reason().c_str());
            return 1;
        }
    }
    return 0;
}
