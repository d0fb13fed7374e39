// The death of the explorer: the shot, then the funeral narration over the pictures.
#include "frame/calm_ground.h"
#include "frame/restart_graphics.h"
#include "frame/text.h"
#include "i18n/catalogue.h"
#include "graphics/graphics.h"
#include "scenes/second_expedition/second_expedition.h"

void show_death() {
    clearviewport();
    play_shot("vorel.bgi", 160, "deadvor.bgi", 280);

    // The narration goes over the three pictures, which stay behind it: each
    // block on black ground round its letters, which also takes the bullet's
    // dotted trail out from under them.
    setcolor(WHITE);
    settextstyle(SMALL_FONT, HORIZ_DIR, 7);
    calm_narration_block(0, 100, {_("La Vorel was shot by one of his own men.")}, BLACK);
    calm_narration_block(0, 160,
                         {_("He was given a sailor's funeral. His body was put"),
                          _("into the Mississippi River, which his men had finally found.")},
                         BLACK);
    calm_narration_block(0, 220, {_("So ended the life of a great fur trader,"), _("explorer and nation builder.")},
                         BLACK);
    continue_prompt_on_calm_ground(BLACK);
    restart_graphics();
}
