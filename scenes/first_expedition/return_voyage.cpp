// The return voyage: the small ship sails east over the world map, back to France.
#include <cstdint>

#include "frame/picture.h"
#include "frame/restart_graphics.h"
#include "frame/text.h"
#include "i18n/catalogue.h"
#include "graphics/console.h"
#include "graphics/graphics.h"
#include "scenes/first_expedition/first_expedition.h"

void show_return_voyage() {
    clearviewport();
    picture_name = "world2.bgi";
    picture_top = 0;
    ShowBGI();
    paint_return_map();

    settextstyle(SMALL_FONT, HORIZ_DIR, 6);
    setcolor(WHITE);
    place_text(60, 100, "%s", _("CANADA"));
    place_text(176, 168, "%s", _("ATLANTIC"));
    place_text(203, 182, "%s", _("OCEAN"));
    place_text(325, 130, "%s", _("FRANCE"));

    // Eastward to France, dropping two rows after the frames at x 172, 192, 212 and 252.
    std::int16_t x = 160;
    std::int16_t y = 130;
    for (; x <= 292; ++x) {
        sail_frame(x, y);
        if (x == 172 || x == 192 || x == 212 || x == 252) y += 2;
    }
    // One step beyond the last frame the ship stays: (293,138).
    putimage(x, y, ship_sprite.get(), XOR_PUT);

    setcolor(WHITE);
    settextstyle(SMALL_FONT, HORIZ_DIR, 6);
    place_text(5, 0, "%s", _("The journey back to France by sailing ship took many weeks."));

    continue_prompt();
    clearviewport();
    restart_graphics();
}
