// The return voyage: the small ship sails east over the world map, back to France.
#include <cstdint>

#include "frame/restart_graphics.h"
#include "frame/text.h"
#include "i18n/catalogue.h"
#include "graphics/console.h"
#include "graphics/graphics.h"
#include "scenes/first_expedition/first_expedition.h"

void show_return_voyage() {
    open_voyage_map(paint_return_map,
                    {scene_texts::canada, scene_texts::atlantic, scene_texts::ocean, scene_texts::france});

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
    place_scene_text(scene_texts::return_narration);

    continue_prompt();
    clearviewport();
    restart_graphics();
}
