// Stopping the lesson on a fault it cannot go on from (a missing or damaged picture): graphics
// closed, the reason on the text screen until a key, then the status. Running out of memory has
// its own end, end_out_of_heap (frame/image_block.h): it may not build a line or throw.
#pragma once

#include <string_view>

// Prints "ShowBGI> <reason>." and "ShowBGI> Press any key to abort" on the text
// screen (and standard error), waits for one key, and leaves the program with
// `status`. The status says why the program ended even when that wait is cut
// short (a key script used up, a closed window): the window would otherwise
// close before the lines can be read.
[[noreturn]] void stop_lesson(std::string_view reason, int status);
