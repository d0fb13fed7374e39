// The mutiny and the death of the explorer.
#include "frame/lesson.h"
#include "frame/text.h"
#include "platform/graphics.h"
#include "scenes/second_expedition/second_expedition.h"


// Each block starts at its own row; only the lines inside a block follow by the line step.
void show_mutiny() {
    clearviewport();
    settextstyle(SMALL_FONT, HORIZ_DIR, 6);
    setcolor(WHITE);
    narration_block(0, 200, {"La Vorel and his men salvaged what they could from the ship,",
                             "but little food was left after the long journey across",
                             "the Atlantic Ocean."});
    narration_block(0, 290, {"They began to search for the Mississippi River."});
    narration_block(0, 340, {"For many weeks they plodded eastward with no sign of the river.",
                             "The men became tired, hungry and discontented.",
                             "They bordered on MUTINY."});
    continue_prompt();
}

void show_death() {
    clearviewport();
    play_shot("vorel.bgi", 160, "deadvor.bgi", 280);

    // The narration goes over the three pictures, which stay behind it.
    setcolor(WHITE);
    settextstyle(SMALL_FONT, HORIZ_DIR, 7);
    narration_block(0, 100, {"La Vorel was shot by one of his own men."});
    narration_block(0, 160, {"He was given a sailor's funeral. His body was put",
                             "into the Mississippi River, which his men had finally found."});
    narration_block(0, 220, {"So ended the life of a great fur trader,",
                             "explorer and nation builder."});
    continue_prompt();
    restart_graphics();
}
