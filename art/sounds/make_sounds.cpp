// lavorel-sounds: synthesises thunder.wav, crash.wav, bang.wav and blub.wav into a folder.
//
//   lavorel-sounds OUT_DIR
//   lavorel-sounds --help
#include <cstdio>
#include <string_view>

#include "art/sounds/synth.h"

// Writes each cue from sounds::all_cues() into the folder named by the one argument, under the
// cue's own file name. It returns 0 on success or for help, 1 when a write fails and 2 for a bad
// command line.
int main(int argc, char** argv) {
    constexpr const char* usage = "usage: lavorel-sounds OUT_DIR\n       lavorel-sounds --help\n";
    if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
        std::fputs(usage, stdout);
        return 0;
    }
    if (argc != 2 || argv[1][0] == '-') {
        std::fputs(usage, stderr);
        return 2;
    }
    for (const sounds::Cue& cue : sounds::all_cues()) {
        // The first failure ends the run, so cues written before it stay in the folder.
        if (auto written = sounds::write_wav(std::filesystem::path(argv[1]) / cue.name, cue.make()); !written) {
            std::fprintf(stderr, "lavorel-sounds: %s\n", written.reason().c_str());
            return 1;
        }
    }
    return 0;
}
