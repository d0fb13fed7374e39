// The mutiny: the men search for the river, tired, hungry and discontented.
#include "frame/text.h"
#include "i18n/catalogue.h"
#include "graphics/graphics.h"
#include "scenes/second_expedition/second_expedition.h"

// Each block starts at its own row; only the lines inside a block follow by the line step.
void show_mutiny() {
    clearviewport();
    settextstyle(SMALL_FONT, HORIZ_DIR, 6);
    setcolor(WHITE);
    narration_block(0, 200,
                    {_("La Vorel and his men salvaged what they could from the ship,"),
                     _("but little food was left after the long journey across"), _("the Atlantic Ocean.")});
    narration_block(0, 290, {_("They began to search for the Mississippi River.")});
    narration_block(0, 340,
                    {_("For many weeks they plodded eastward with no sign of the river."),
                     _("The men became tired, hungry and discontented."), _("They bordered on MUTINY.")});
    continue_prompt();
}
