// The frame's state for a fresh run: the lesson resets it through this one call.
#pragma once

// Driver and mode, the text cursor, the last key and the next picture back to
// what a freshly started program holds.
void reset_frame();
