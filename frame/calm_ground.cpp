#include "frame/calm_ground.h"

#include <string>
#include <vector>

#include "frame/text.h"
#include "graphics/fonts.h"
#include "graphics/graphics.h"
#include "i18n/catalogue.h"
#include "platform/backend.h"

void lay_calm_ground(int x, int y, const char* text, int reach, int colour) {
    // In the event log, so that a test can tell the picture before from the ground laid on it.
    platform::record("calm ground " + std::to_string(x) + " " + std::to_string(y));
    textsettingstype style{};
    gettextsettings(&style);
    const int was = getcolor();
    setcolor(colour);
    if (style.font == SMALL_FONT) {
        // Every stroke of the letters again at each offset within `reach`, with
        // the line drawing outtextxy uses: the ground covers exactly that band.
        graphics::fonts::stroked_text(text, x, y, style.charsize, [reach](int x1, int y1, int x2, int y2) {
            for (int dy = -reach; dy <= reach; ++dy)
                for (int dx = -reach; dx <= reach; ++dx) line(x1 + dx, y1 + dy, x2 + dx, y2 + dy);
        });
    } else {
        // The bitmap font inks within its cells: their box, widened by `reach`.
        const int right = x + textwidth(text) - 1 + reach;
        for (int row = y - reach; row <= y + textheight(text) - 1 + reach; ++row) line(x - reach, row, right, row);
    }
    setcolor(was);
}

void lay_calm_ground(std::int16_t x, std::int16_t y, std::initializer_list<const char*> lines, int reach, int colour) {
    std::vector<std::string> drawn(lines.begin(), lines.end());
    if (i18n::language() != "en") drawn = block_lines(x, drawn);
    const int step = textheight("H") + 2;
    for (std::size_t i = 0; i < drawn.size(); ++i)
        lay_calm_ground(x, y + static_cast<int>(i) * step, drawn[i].c_str(), reach, colour);
}

void calm_narration_block(std::int16_t x, std::int16_t y, std::initializer_list<const char*> lines, int ground) {
    lay_calm_ground(x, y, lines, calm_reach, ground);
    narration_block(x, y, lines);
}
