// Hunting: living off the land, and the shot sequence the hunt shares with the death scene.
#include "frame/calm_ground.h"
#include "frame/picture.h"
#include "frame/restart_graphics.h"
#include "frame/text.h"
#include "i18n/catalogue.h"
#include "graphics/console.h"
#include "graphics/graphics.h"
#include "graphics/sound.h"
#include "scenes/second_expedition/second_expedition.h"

void play_shot(const char* target_picture, std::int16_t target_row, const char* fallen_picture,
               std::int16_t fallen_row) {
    picture_top = 0;
    picture_name = "hunter.bgi";
    ShowBGI();
    picture_name = target_picture;
    picture_top = target_row;
    ShowBGI();

    delay(250);
    // The bang is heard first; the bullet flies when it has finished.
    graphics::play_cue("bang.wav");

    // One white pixel from the gun down to the target, two columns left and
    // one row down a frame. It is blacked out, not restored, so it leaves a
    // dotted trail.
    std::int16_t x = 500;
    std::int16_t y = 71;
    while (x >= 112) {
        putpixel(x, y, WHITE);
        delay(5);
        setcolor(BLACK);
        putpixel(x, y, BLACK);
        x -= 2;
        ++y;
    }

    // The standing target, bounded by black, is blacked out; the fallen one takes its place.
    setfillstyle(SOLID_FILL, BLACK);
    setcolor(BLACK);
    floodfill(95, 285, BLACK);
    picture_top = fallen_row;
    picture_name = fallen_picture;
    ShowBGI();
    // A short run of the standing target that the fill cannot reach.
    setcolor(BLACK);
    line(27, 251, 32, 251);
}

void show_hunting() {
    clearviewport();
    setcolor(WHITE);
    settextstyle(SMALL_FONT, HORIZ_DIR, 7);
    narration_block(
        0, 100,
        {_("La Vorel and his men went on canoeing, trading"), _("and building. They made friends with the Indians"),
         _("they traded with and more or less lived off the"), _("land. Bear, raccoons, squirrels, rabbits, moose"),
         _("and deer gave them fresh meat whenever they"), _("went hunting.")});
    continue_prompt();

    clearviewport();
    play_shot("deer.bgi", 188, "deaddeer.bgi", 300);

    settextstyle(SMALL_FONT, HORIZ_DIR, 6);
    setcolor(WHITE);
    // On black ground round the letters: the thicket's leaves and the bullet's
    // trail stay out from under them.
    calm_narration_block(
        0, 220,
        {_("THE CANOEISTS WOULD COOK AND SMOKE THE MEAT FROM THE DEER."), _("IT WOULD LAST THEM FOR A FEW WEEKS.")},
        BLACK);
    continue_prompt_on_calm_ground(BLACK);
    restart_graphics();
}
