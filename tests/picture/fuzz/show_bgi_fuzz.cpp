// libFuzzer target for the picture loader: any bytes are either shown exactly as the codec decodes them, or refused with status 2.
//
// Bytes 0-1 of a picture file are free for its writer and never read by the
// loader, so byte 0 also picks the row the picture is placed at.
#include <cstdint>
#include <cstdio>
#include <span>

#include "frame/picture.h"
#include "picture/picture_file.h"
#include "base/exit.h"
#include "graphics/graphics.h"
#include "platform/screen.h"
#include "tests/support/scratch_folder.h"

namespace {

// Every run writes its input here and loads it by name, as the lesson would; removed at exit.
void enter_scratch_folder() {
    static test_support::ScratchFolder folder("picture-fuzz", "inputs");
    folder.enter();
}

bool write_input(const std::uint8_t* data, std::size_t size) {
    std::FILE* out = std::fopen("fuzz.bgi", "wb");
    if (!out) return false;
    const bool written = size == 0 || std::fwrite(data, 1, size, out) == size;
    return std::fclose(out) == 0 && written;
}

bool screen_shows(const picture_file::Image& image, int top) {
    const auto& screen = platform::screen();
    for (int y = 0; y < image.height; ++y) {
        const int row = top + y;
        if (row >= platform::screen_height) break;
        for (int x = 0; x < image.width; ++x) {
            if (screen.at(x, row) != image.pixels[static_cast<std::size_t>(y) * image.width + x]) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    enter_scratch_folder();
    if (!write_input(data, size)) return 0;
    const int top = size > 0 ? data[0] * 2 : 0;

    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    picture_name = "fuzz.bgi";
    picture_top = static_cast<std::int16_t>(top);
    int status = -1;
    try {
        ShowBGI();
    } catch (const base::ProgramExit& exit) {
        status = exit.status;
    }

    const auto decoded = picture_file::decode(std::span(data, size));
    if (decoded) {
        if (status != -1 || !screen_shows(*decoded, top)) __builtin_trap();
    } else if (status != 2) {
        __builtin_trap();
    }
    return 0;
}
