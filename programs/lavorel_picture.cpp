// lavorel-picture: the picture codec on the command line (info, decode, encode).
#include <string_view>
#include <vector>

#include "programs/memory_reserve.h"
#include "tools/picture/picture_commands.h"

namespace {

int run(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    return run_picture_command(args);
}

}  // namespace

int main(int argc, char** argv) { return programs::run_program_guarded("lavorel-picture", run, argc, argv); }
