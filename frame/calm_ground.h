// Calm ground under a text written over a picture: the pixels round its letters laid in one colour
// before the text is drawn, so that no line, trail or speck of the picture runs into a letter.
#pragma once

#include <cstdint>
#include <initializer_list>

// How far round a text's letters its ground is calm, in pixels.
inline constexpr int calm_reach = 3;

// Lays `colour` on every pixel within `reach` pixels (across and down) of the
// letters `text` will have when drawn at (x, y) in the style in force. Draws
// no text; the drawing colour is left as it was.
void lay_calm_ground(int x, int y, const char* text, int reach, int colour);

// The same under the lines narration_block will draw from (x, y).
void lay_calm_ground(std::int16_t x, std::int16_t y, std::initializer_list<const char*> lines, int reach, int colour);

// narration_block on ground of `ground` within calm_reach of its letters.
void calm_narration_block(std::int16_t x, std::int16_t y, std::initializer_list<const char*> lines, int ground);
