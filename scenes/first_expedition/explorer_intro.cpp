// The explorer introduced: three lines of narration, then a caption typed out letter by letter.
#include "frame/text.h"
#include "i18n/catalogue.h"
#include "graphics/console.h"
#include "graphics/graphics.h"
#include "scenes/first_expedition/first_expedition.h"
#include "scenes/first_expedition/typed_caption.h"

void show_explorer_intro() {
    clearviewport();
    setcolor(WHITE);
    settextstyle(SMALL_FONT, HORIZ_DIR, 7);
    narration_block(
        0, 200,
        {_("He was an adventurer, explorer and fur trader,"), _("a nobleman who came to the New World in 1670."),
         _("He was determined, persuasive, hard working and")});
    delay(3000);
    setcolor(LIGHTCYAN);
    text_x = 50;
    type_out(_("HE WAS VERY, VERY UNLUCKY!"), 280, 20, 100);
    continue_prompt();
}
