// Fort Frontenac: the explorer's first command, marked on the Great Lakes map.
#include "frame/picture.h"
#include "frame/restart_graphics.h"
#include "frame/text.h"
#include "i18n/catalogue.h"
#include "graphics/graphics.h"
#include "scenes/first_expedition/first_expedition.h"
#include "picture/scene_texts.h"

void show_fort_frontenac() {
    clearviewport();
    setcolor(WHITE);
    settextstyle(SMALL_FONT, HORIZ_DIR, 7);
    narration_block(0, 220,
                    {_("He came to Canada, to the area that an earlier"),
                     _("explorer had explored and claimed for France"), _("about 50 years before.")});
    continue_prompt();

    // The map goes over the narration without a clear: it covers it as far as it reaches.
    picture_name = "gtlakes.bgi";
    picture_top = 0;
    ShowBGI();

    // Short lines, in the part of the map the lakes leave free.
    setcolor(WHITE);
    settextstyle(SMALL_FONT, HORIZ_DIR, 6);
    narration_block(scene_texts::frontenac_narration);

    setcolor(LIGHTBLUE);
    for (const auto& label : scene_texts::frontenac_label) place_scene_text(label);

    // The arrow: a shaft down to row 285 with a head two pixels wide each side.
    setcolor(WHITE);
    line(562, 240, 562, 285);
    line(561, 281, 563, 281);
    putpixel(560, 280, WHITE);
    putpixel(564, 280, WHITE);

    // The fort: a 3 x 3 ring whose centre (562,287) keeps the map's colour.
    setcolor(LIGHTCYAN);
    rectangle(561, 286, 563, 288);

    continue_prompt();
    restart_graphics();
}
