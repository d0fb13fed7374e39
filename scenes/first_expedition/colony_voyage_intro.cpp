// The colony voyage: the King persuaded to send four ships of settlers and supplies.
#include "frame/text.h"
#include "platform/graphics.h"
#include "scenes/first_expedition/first_expedition.h"

void show_colony_voyage_intro() {
    clearviewport();
    setcolor(WHITE);
    settextstyle(SMALL_FONT, HORIZ_DIR, 6);
    narration_block(0, 180, {"In France he met the King and persuaded him to send",
                             "ships and colonists to settle the land he had claimed.",
                             "His pleas succeeded. He sailed west with 4 ships",
                             "loaded with food, settlers and supplies to build",
                             "a French colony."});
    continue_prompt();
}
