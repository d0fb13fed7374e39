// Opening graphics with the detected driver and mode, and the graphics restart.
#include "frame/restart_graphics.h"

#include "graphics/graphics.h"

std::int16_t graph_driver = DETECT;
std::int16_t graph_mode = 0;

// initgraph takes plain ints; the lesson keeps the driver and mode as 16-bit globals.
void open_graphics() {
    int driver = graph_driver;
    int mode = graph_mode;
    initgraph(&driver, &mode, "");
    graph_driver = static_cast<std::int16_t>(driver);
    graph_mode = static_cast<std::int16_t>(mode);
}

void restart_graphics() {
    closegraph();
    open_graphics();
}
