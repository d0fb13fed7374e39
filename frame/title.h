// The title screen: the map of Canada, the name of the lesson and the first key prompt.
#pragma once

// The map of Canada in RED and LIGHTRED on a background shown white.
void title_map();
// The map, "LA VOREL" and the prompt; one key through get_key_or_quit.
void title_screen();
