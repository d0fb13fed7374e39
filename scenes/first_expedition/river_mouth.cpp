// The river's mouth: the land claimed for France, framed on the map, and the flag-bearer who claims it.
#include <cstdint>

#include "frame/drawing.h"
#include "frame/picture.h"
#include "frame/restart_graphics.h"
#include "frame/text.h"
#include "i18n/catalogue.h"
#include "graphics/console.h"
#include "graphics/graphics.h"
#include "scenes/first_expedition/first_expedition.h"
#include "picture/scene_texts.h"

namespace {

// The figure without its stripes filled: head, neck, body, both arms on the
// pole, the pole and the flag's outline with its two stripe lines.
void flag_bearer_outline(int dx) {
    circle(dx + 50, 215, 7);
    line(dx + 50, 222, dx + 50, 228);
    rectangle(dx + 45, 231, dx + 57, 249);
    line(dx + 57, 231, dx + 71, 234);
    polyline({{dx + 50, 229}, {dx + 63, 242}, {dx + 73, 234}});
    line(dx + 73, 187, dx + 73, 262);
    rectangle(dx + 33, 166, dx + 73, 187);
    line(dx + 33, 173, dx + 73, 173);
    line(dx + 33, 179, dx + 73, 179);
}

// The three stripes are filled by seed inside their outline.
void fill_stripe(int dx, int seed_row, int colour, int border) {
    setfillstyle(SOLID_FILL, colour);
    floodfill(dx + 53, seed_row, border);
}

// The legs of pose 1 to 4, from the hip at (dx+50,250), in the current colour.
void legs(int pose, int dx) {
    switch (pose) {
    case 1:
        polyline({{dx + 50, 250}, {dx + 68, 263}, {dx + 51, 277}, {dx + 53, 281}});
        polyline({{dx + 50, 250}, {dx + 43, 270}, {dx + 34, 290}, {dx + 39, 290}});
        break;
    case 2:
        polyline({{dx + 50, 250}, {dx + 68, 263}, {dx + 78, 286}, {dx + 85, 286}});
        polyline({{dx + 50, 250}, {dx + 43, 270}, {dx + 25, 282}, {dx + 28, 286}});
        break;
    case 3:
        polyline({{dx + 50, 250}, {dx + 50, 268}, {dx + 50, 286}, {dx + 57, 286}});
        polyline({{dx + 50, 250}, {dx + 40, 270}, {dx + 32, 283}, {dx + 36, 286}});
        break;
    default:
        polyline({{dx + 50, 250}, {dx + 61, 266}, {dx + 43, 277}, {dx + 45, 280}});
        polyline({{dx + 50, 250}, {dx + 50, 268}, {dx + 50, 286}, {dx + 57, 286}});
        break;
    }
}

}  // namespace

void draw_flag_bearer(std::int16_t dx) {
    flag_bearer_outline(dx);
    fill_stripe(dx, 170, GREEN, WHITE);
    fill_stripe(dx, 176, WHITE, WHITE);
    fill_stripe(dx, 182, RED, WHITE);
}

void erase_flag_bearer(std::int16_t dx) {
    flag_bearer_outline(dx);
    fill_stripe(dx, 170, BLACK, BLACK);
    fill_stripe(dx, 176, BLACK, BLACK);
    fill_stripe(dx, 182, BLACK, BLACK);
}

void show_claimed_area_map() {
    clearviewport();
    picture_name = "miss.bgi";
    picture_top = 0;
    ShowBGI();

    // Colours 11 and 0 show through the map's palette: a yellow frame, dark letters.
    settextstyle(SMALL_FONT, HORIZ_DIR, 6);
    setcolor(11);
    rectangle(209, 93, 424, 323);
    setcolor(0);
    // Each line where show_text's own line step puts it.
    text_y = static_cast<std::int16_t>(scene_texts::claimed_area_caption[0].y);
    for (const auto& line : scene_texts::claimed_area_caption) {
        text_x = static_cast<std::int16_t>(line.x);
        show_text(text_x, text_y, "%s", _(line.english));
    }

    continue_prompt();
    restart_graphics();
}

// The land he claims: a band of earth from the foot of the pole (row 262) to
// below his feet (row 290), laid again after each pose is drawn over in BLACK.
void lay_claimed_ground() {
    setfillstyle(SOLID_FILL, BROWN);
    bar(0, claimed_ground_top, 639, claimed_ground_bottom);
}

void animate_claiming() {
    clearviewport();
    settextstyle(SMALL_FONT, HORIZ_DIR, 7);
    setcolor(WHITE);
    text_y = 340;
    for (const char* line :
         {_("SIEUR DE LA VOREL claims the land drained by"), _("the Mississippi River for the King of France.")}) {
        text_x = 30;
        show_text(text_x, text_y, "%s", line);
    }

    lay_claimed_ground();
    // Poses 1 and 2 stand at x, poses 3 and 4 at x + 20; each is drawn, held
    // 100 ms and drawn over in BLACK on the black screen, except the very last.
    std::int16_t x = 0;
    for (; x <= 440; x += 20) {
        for (int pose = 1; pose <= 4; ++pose) {
            const std::int16_t dx = pose <= 2 ? x : static_cast<std::int16_t>(x + 20);
            setcolor(WHITE);
            draw_flag_bearer(dx);
            legs(pose, dx);
            delay(100);
            if (x == 440 && pose == 4) break;
            setcolor(BLACK);
            erase_flag_bearer(dx);
            legs(pose, dx);
            lay_claimed_ground();
        }
    }

    // Beside the flag at dx 460, the arms leave the pole and one is raised.
    setcolor(BLACK);
    line(517, 231, 531, 234);
    line(510, 229, 523, 242);
    line(523, 242, 533, 234);
    setcolor(WHITE);
    line(512, 232, 525, 219);
    line(525, 219, 514, 207);
    // The black strokes took one pixel of the pole and one of the body's edge.
    putpixel(533, 234, WHITE);
    putpixel(517, 236, WHITE);
}

void show_river_mouth() {
    clearviewport();
    setcolor(WHITE);
    settextstyle(SMALL_FONT, HORIZ_DIR, 6);
    narration_block(0, 100,
                    {_("After many months of tiresome paddling, he and his men"),
                     _("reached the mouth of the Mississippi River, where it"), _("empties into the Gulf of Mexico.")});
    narration_block(0, 180, {_("It was an ideal site for a French colony.")});
    narration_block(
        0, 240,
        {_("He claimed the land for the King of France and, in his"),
         _("honour, named it LOUISIANA. The territory took in all"), _("the land drained by the Mississippi River.")});

    setcolor(YELLOW);
    place_text(100, 380, "%s", _("PRESS A KEY TO SEE THE TERRITORY HE CLAIMED."));
    // Any key goes on, ESC too: this wait is not a way out.
    getch();

    show_claimed_area_map();
    animate_claiming();
    continue_prompt();
}
