// The forts built along the river, then a warning caption typed out letter by letter.
#include "frame/text.h"
#include "i18n/catalogue.h"
#include "graphics/console.h"
#include "graphics/graphics.h"
#include "scenes/first_expedition/first_expedition.h"
#include "scenes/first_expedition/typed_caption.h"

namespace {

constexpr const char* not_well_caption = N_("BUT ALL DID NOT GO WELL FOR LA VOREL.......");

}  // namespace

void show_forts_built() {
    clearviewport();
    setcolor(WHITE);
    settextstyle(SMALL_FONT, HORIZ_DIR, 7);
    narration_block(0, 220,
                    {_("He built many fur-trading forts along the"), _("Mississippi River as he slowly canoed south"),
                     _("toward the Gulf of Mexico.")});
    continue_prompt();
    // The caption keeps the small style the prompt left and is not waited on:
    // the next scene clears it.
    clearviewport();
    setcolor(LIGHTRED);
    text_x = 0;
    type_out(_(not_well_caption), 290, 15, 200);
}
