// The King's grant: the land and licence he was given, and the three promises he made.
#include "frame/text.h"
#include "i18n/catalogue.h"
#include "graphics/graphics.h"
#include "scenes/first_expedition/first_expedition.h"

void show_royal_grant() {
    clearviewport();
    setcolor(WHITE);
    settextstyle(SMALL_FONT, HORIZ_DIR, 7);
    narration_block(
        0, 30,
        {_("He had spent most of his fur-trading profits"), _("on the ill-fated ship, so he went back to"),
         _("France to talk with the King. The King gave"), _("him a huge tract of land around Fort Frontenac,"),
         _("a licence to trade furs, money, supplies and men.")});
    narration_block(0, 150, {_("In return he promised......")});
    // The three promises stand 40 pixels apart, not at the line step.
    place_text(0, 190, "%s", _("1. to explore the Mississippi River to its mouth,"));
    place_text(0, 230, "%s", _("2. to build a series of trading forts along it, and"));
    place_text(0, 270, "%s", _("3. to claim the land around it for France."));
    continue_prompt();
}
