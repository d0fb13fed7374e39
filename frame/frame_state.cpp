// The frame's state back to what a freshly started program holds.
#include "frame/frame_state.h"

#include "frame/picture.h"
#include "frame/restart_graphics.h"
#include "frame/text.h"
#include "graphics/graphics.h"

void reset_frame() {
    graph_driver = DETECT;
    graph_mode = 0;
    text_x = 0;
    text_y = 0;
    last_key = 0;
    picture_name = "";
    picture_top = 0;
}
