// A caption typed out letter by letter, shared by the narration screens that end with one.
#pragma once

#include <cstdint>

// Types every character of `caption` (UTF-8) on a fixed grid: each one, spaces
// and the last one included, moves `step` pixels right and is followed by `pause_ms`.
void type_out(const char* caption, std::int16_t row, std::int16_t step, int pause_ms);
