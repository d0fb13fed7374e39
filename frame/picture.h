// Picture files: the loader the picture scenes call, and what it reads.
#pragma once

#include <cstdint>

// File name of the next picture (no directory part) and the screen row of its top line.
extern const char* picture_name;
extern std::int16_t picture_top;

// Puts picture_name at (0, picture_top) with COPY_PUT and installs its palette.
// Out of memory: status 12. Missing or damaged file: a message naming it, status 2.
void ShowBGI();
