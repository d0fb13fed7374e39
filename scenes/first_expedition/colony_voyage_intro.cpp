// The colony voyage: the King persuaded to send four ships of settlers and supplies.
#include "frame/text.h"
#include "i18n/catalogue.h"
#include "graphics/graphics.h"
#include "scenes/first_expedition/first_expedition.h"

void show_colony_voyage_intro() {
    clearviewport();
    setcolor(WHITE);
    settextstyle(SMALL_FONT, HORIZ_DIR, 6);
    narration_block(0, 180,
                    {_("In France he met the King and persuaded him to send"),
                     _("ships and colonists to settle the land he had claimed."),
                     _("His pleas succeeded. He sailed west with 4 ships"),
                     _("loaded with food, settlers and supplies to build"), _("a French colony.")});
    continue_prompt();
}
