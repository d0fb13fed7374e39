// The texts the scenes draw over the maps, and where: the one table of them. The scenes draw
// from it (translated through the catalogue) and the map generators calm the ground under each
// text, in every language, so a text is moved or added here and both follow.
#pragma once

#include "graphics/graphics.h"
#include "i18n/catalogue.h"

namespace scene_texts {

struct SceneText {
    const char* english;  // translated where it is drawn
    int x, y;             // where outtextxy draws it; a block's later lines where its layout puts them
    int font, size;
};

// The prompt every screen draws at its foot.
inline constexpr SceneText continue_prompt{N_("Press any key to continue or ESC to exit."), 160, 460, SMALL_FONT, 5};

// world2.bgi: the voyages' place names,
inline constexpr SceneText new_world{N_("NEW WORLD"), 20, 150, SMALL_FONT, 6};
inline constexpr SceneText canada{N_("CANADA"), 60, 100, SMALL_FONT, 6};
inline constexpr SceneText atlantic{N_("ATLANTIC"), 176, 168, SMALL_FONT, 6};
inline constexpr SceneText ocean{N_("OCEAN"), 203, 182, SMALL_FONT, 6};
inline constexpr SceneText france{N_("FRANCE"), 325, 130, SMALL_FONT, 6};
// and the narration and captions on the title band, whose letters may reach below it.
inline constexpr SceneText crossing_narration[] = {
    {N_("In 1670 La Vorel sailed from France to the New World."), 5, 10, SMALL_FONT, 6},
    {N_("In those days the crossing took many weeks."), 5, 29, SMALL_FONT, 6}};
inline constexpr SceneText return_narration{N_("The journey back to France by sailing ship took many weeks."), 5, 0,
                                            SMALL_FONT, 6};
inline constexpr SceneText leak_caption{N_("ONE OF THE SHIPS DEVELOPED A LEAK AND HAD TO RETURN TO FRANCE."), 5, 20,
                                        SMALL_FONT, 6};
inline constexpr SceneText lightning_caption{N_("ANOTHER OF HIS SHIPS WAS STRUCK BY LIGHTNING AND SANK."), 5, 20,
                                             SMALL_FONT, 6};
inline constexpr SceneText pirate_caption{N_("A THIRD SHIP WAS ATTACKED AND CAPTURED BY PIRATES."), 5, 20, SMALL_FONT,
                                          6};
inline constexpr SceneText aground_narration[] = {
    {N_("THE LAST SHIP, WITH LA VOREL ON BOARD, RAN AGROUND FAR TO"), 5, 0, SMALL_FONT, 6},
    {N_("THE WEST OF THE MOUTH OF THE MISSISSIPPI RIVER."), 5, 19, SMALL_FONT, 6}};

// gtlakes.bgi: Fort Frontenac's narration and label, and the Griffon's wreck labels.
inline constexpr SceneText frontenac_narration[] = {{N_("He headed a military fort"), 0, 225, SMALL_FONT, 6},
                                                    {N_("that was built where"), 0, 244, SMALL_FONT, 6},
                                                    {N_("KINGSTON now stands."), 0, 263, SMALL_FONT, 6},
                                                    {N_("It was named in honour of"), 0, 282, SMALL_FONT, 6},
                                                    {N_("the governor of New France"), 0, 301, SMALL_FONT, 6},
                                                    {N_("and was called"), 0, 320, SMALL_FONT, 6},
                                                    {N_("Fort Frontenac."), 0, 339, SMALL_FONT, 6}};
inline constexpr SceneText frontenac_label[] = {{N_("FORT"), 540, 200, SMALL_FONT, 6},
                                                {N_("FRONTENAC"), 520, 220, SMALL_FONT, 6}};
inline constexpr SceneText griffon_wreck_labels[] = {{N_("The GRIFFON"), 525, 383, SMALL_FONT, 5},
                                                     {N_("probably sank"), 525, 393, SMALL_FONT, 5},
                                                     {N_("at the X."), 525, 403, SMALL_FONT, 5}};

// miss.bgi: the claimed territory's caption and the landing's label.
inline constexpr SceneText claimed_area_caption[] = {{N_("LA VOREL CLAIMED THE AREA"), 330, 355, SMALL_FONT, 6},
                                                     {N_("MARKED WITHIN THE YELLOW"), 330, 374, SMALL_FONT, 6},
                                                     {N_("RECTANGLE."), 330, 393, SMALL_FONT, 6}};
inline constexpr SceneText landing_label[] = {{N_("LA VOREL'S LAST SHIP"), 322, 354, SMALL_FONT, 6},
                                              {N_("RAN AGROUND HERE."), 322, 370, SMALL_FONT, 6}};

}  // namespace scene_texts
