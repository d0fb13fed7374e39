// The success of the trip: furs, forts, friends and a territory claimed, then the way home.
#include "frame/text.h"
#include "i18n/catalogue.h"
#include "graphics/graphics.h"
#include "scenes/first_expedition/first_expedition.h"

void show_trip_success() {
    clearviewport();
    setcolor(WHITE);
    settextstyle(SMALL_FONT, HORIZ_DIR, 6);
    narration_block(0, 160,
                    {_("The trip had been very successful. He had a fortune"),
                     _("in furs and had built many forts along the Mississippi."),
                     _("He had made friends with many Indian tribes and had"),
                     _("claimed a huge territory for France, from the Great"), _("Lakes all the way down the river.")});
    narration_block(150, 300, {_("Now he went back to France.")});
    continue_prompt();
}
