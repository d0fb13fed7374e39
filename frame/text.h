// The shared text cursor, show_text and the key prompts every screen uses.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "picture/scene_texts.h"

// Top-left corner of the next text line. Callers set them; show_text moves text_y down.
extern std::int16_t text_x;
extern std::int16_t text_y;
// The code of the last key read by get_key_or_quit (and by the retake question).
extern std::int16_t last_key;

// Formats printf-style into a 140-character buffer (a longer message is cut),
// draws it with outtextxy at (x, y) and adds textheight("H") + 2 to y.
// Returns the number of characters drawn.
int show_text(std::int16_t& x, std::int16_t& y, const char* format, ...) __attribute__((format(printf, 3, 4)));

// Reads one key; ESC clears the screen, closes graphics and leaves with status 1.
int get_key_or_quit();

// "Press any key to continue or ESC to exit." at (160, 460) in WHITE SMALL_FONT 5,
// one key through get_key_or_quit, then the prompt drawn over in BLACK.
void continue_prompt();
// The same with the ground within calm_reach of the prompt's letters laid in
// `ground` first: a prompt over a picture.
void continue_prompt_on_calm_ground(int ground);

// Draws `lines` one under another from (x, y), at the line step of the style in force.
// A translated block with a line that would pass x 639 is first re-wrapped by
// block_lines; the English is drawn as it stands.
void narration_block(std::int16_t x, std::int16_t y, std::initializer_list<const char*> lines);
// The same for lines of the scene text table: at the first line's place, each translated.
void narration_block(std::span<const scene_texts::SceneText> lines);
// A text of the scene text table, translated, at its place, in the style in force.
void place_scene_text(const scene_texts::SceneText& text);

// The lines of a block to draw from x: `lines` as they are when each fits within
// x 639 in the style in force; otherwise their words wrapped again into at most
// as many lines, each as short as that allows, when they fit; otherwise `lines`.
std::vector<std::string> block_lines(std::int16_t x, const std::vector<std::string>& lines);

// One line, printf-style as show_text, with the text cursor set to (x, y)
// first; the cursor is left one line step below it.
void place_text(std::int16_t x, std::int16_t y, const char* format, ...) __attribute__((format(printf, 3, 4)));
