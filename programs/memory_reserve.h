// A reserve of memory for the moment it runs out, so the out-of-memory end can still be taken.
#pragma once

#include <cstddef>

namespace programs {

// Sets aside a block of the heap and a new-handler that gives it back at the
// first allocation that fails, then reports that failure as std::bad_alloc:
// throwing it, unwinding and showing the out-of-memory message all need a
// little memory of their own. False when not even the reserve could be had;
// the program should then end at once with status 12. With `headroom`, false
// also when that much more could not be had at once (it is given back at
// once): for libraries that abort rather than report an allocation that fails.
bool keep_memory_reserve(std::size_t headroom = 0);

// What every program's main does around its work: keeps the reserve, runs
// `run`, and turns what reaches it into one line on standard error, named
// after `program`, and a status: 12 for memory that ran out before the
// lesson could show anything, 70 for any other exception.
int run_program_guarded(const char* program, int (*run)(int, char**), int argc, char** argv, std::size_t headroom = 0);

}  // namespace programs
