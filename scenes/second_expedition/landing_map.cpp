// Where the last ship ran aground: a circled cross and a label on the map of the Mississippi.
#include "frame/picture.h"
#include "frame/restart_graphics.h"
#include "frame/text.h"
#include "i18n/catalogue.h"
#include "graphics/graphics.h"
#include "scenes/second_expedition/second_expedition.h"
#include "picture/scene_texts.h"

void show_landing_map() {
    clearviewport();
    picture_top = 0;
    picture_name = "miss.bgi";
    ShowBGI();

    // Mark and label are colour 0: they show as dark strokes on the coloured map.
    setcolor(BLACK);
    circle(350, 319, 10);
    line(340, 319, 360, 319);
    line(350, 310, 350, 330);

    settextstyle(SMALL_FONT, HORIZ_DIR, 6);
    // The second line is placed 16 rows down, whatever the font's line step.
    for (const auto& line : scene_texts::landing_label) place_scene_text(line);

    continue_prompt();
    clearviewport();
    restart_graphics();
}
