// A reserve of memory for the moment it runs out, so the out-of-memory end can still be taken.
#pragma once

namespace platform {

// Sets aside a block of the heap and a new-handler that gives it back at the
// first allocation that fails, then reports that failure as std::bad_alloc:
// throwing it, unwinding and showing the out-of-memory message all need a
// little memory of their own. False when not even the reserve could be had;
// the program should then end at once with status 12.
bool keep_memory_reserve();

}  // namespace platform
