// Opening graphics with the driver and mode the first initgraph detected, and the restart that ends every picture scene.
#pragma once

#include <cstdint>

// What the first initgraph detected; every later initgraph reuses them.
extern std::int16_t graph_driver;
extern std::int16_t graph_mode;

// initgraph with graph_driver and graph_mode, which then hold what it detected.
void open_graphics();

// closegraph, then initgraph with graph_driver and graph_mode: a blank screen
// with the default palette and drawing settings.
void restart_graphics();
