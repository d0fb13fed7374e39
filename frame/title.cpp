// The title screen: the map of Canada, the name of the lesson and the first key prompt.
#include <cstdint>

#include "frame/title.h"
#include "frame/text.h"
#include "frame/title_map_data.h"
#include "i18n/catalogue.h"
#include "graphics/graphics.h"

void title_map() {
    clearviewport();
    // Colour 0, the background, now shows white.
    setbkcolor(WHITE);
    setcolor(RED);
    for (const auto& polyline : title_map_data::polylines) {
        moveto(polyline.points[0].x, polyline.points[0].y);
        for (int i = 1; i < polyline.count; ++i) lineto(polyline.points[i].x, polyline.points[i].y);
    }
    setfillstyle(SOLID_FILL, LIGHTRED);
    for (const auto& seed : title_map_data::seeds) floodfill(seed.x, seed.y, RED);
    for (const auto& pixel : title_map_data::gap_pixels) putpixel(pixel.x, pixel.y, pixel.color);
}

void title_screen() {
    title_map();
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 6);
    setcolor(RED);
    text_x = 140;
    text_y = 390;
    show_text(text_x, text_y, "%s", _("LA VOREL"));
    settextstyle(SMALL_FONT, HORIZ_DIR, 5);
    setcolor(RED);
    text_x = 160;
    text_y = 460;
    // Not continue_prompt: other words, RED, and cleared away rather than erased.
    show_text(text_x, text_y, "%s", _("Press a key to continue or ESC to exit."));
    get_key_or_quit();
    clearviewport();
    setbkcolor(BLACK);
}
