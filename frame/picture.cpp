// ShowBGI: puts a picture file on the screen, one block at a time, and installs its palette.
#include "frame/picture.h"

#include <span>
#include <string>

#include "frame/image_block.h"
#include "frame/stop.h"
#include "picture/picture_file.h"
#include "picture/picture_words.h"
#include "platform/assets.h"
#include "platform/backend.h"
#include "i18n/catalogue.h"
#include "graphics/console.h"
#include "base/exit.h"
#include "graphics/graphics.h"
#include "graphics/words.h"

const char* picture_name = "";
std::int16_t picture_top = 0;

namespace {

// A missing or damaged picture ends the lesson with status 2: one line of at
// most 80 characters for the usual names.
[[noreturn]] void refuse_picture(const std::string& name, const std::string& reason) {
    stop_lesson(name + ": " + reason, 2);
}

palettetype palette_of(const picture_file::Palette& palette) {
    palettetype applied{};
    applied.size = palette.count;
    for (int i = 0; i < 16; ++i) applied.colors[i] = palette.entries[i];
    return applied;
}

}  // namespace

void ShowBGI() {
    const std::string name = picture_name ? picture_name : "";
    const int top = picture_top;
    platform::record("picture " + name + " " + std::to_string(top));

    const auto file = platform::find_data_file(name);
    if (!file) refuse_picture(name, _("not found in this folder or the data folders"));
    auto opened = picture_file::Reader::open(*file);
    if (!opened) refuse_picture(name, opened.reason());
    picture_file::Reader& reader = *opened;

    const palettetype palette = palette_of(reader.header().palette);
    setallpalette(&palette);

    // A banded picture placed lower than row 0 keeps its bands together below its top.
    const picture_file::Layout& layout = reader.layout();
    for (int k = 0; k < layout.blocks; ++k) {
        ImageBlock block = allocate_block(layout.block_size);
        if (auto read = reader.read_block(k, std::span(block.get(), layout.block_size)); !read) {
            refuse_picture(name, read.reason());
        }
        putimage(0, top + layout.row_of(k), block.get(), COPY_PUT);
    }
    const picture_file::Header& header = reader.header();
    graphics::internal::note_picture(platform::Rect{0, top, header.right, top + header.bottom},
                                     picture_file::words_of_picture(name, i18n::language()));
}
