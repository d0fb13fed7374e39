// The test programs' operator new: it counts the bytes held and the most held at once, and fails
// on command (the n-th allocation from now, or it and every one after).
//
// tests/support/heap.cpp replaces the global operator new and delete (every form); a suite that
// uses this links lavorel_test_heap (in its extra.cmake), and then its whole program allocates
// through it, under the sanitizers too. Counting never fails an allocation: only fail_from() does.
#pragma once

#include <cstddef>

namespace test_heap {

// The bytes operator new holds now (malloc's usable size of each block).
std::size_t live_bytes();
// The most held at once since the last restart_peak().
std::size_t peak_bytes();
// Starts a new peak from what is held now.
void restart_peak();

// From now on allocations are numbered from 1: the one numbered `at` throws std::bad_alloc, and
// with `every_one_after` each one after it too; `at` 0 numbers them and never fails.
void fail_from(long at, bool every_one_after);
// Allocations succeed again (the numbering stops where it was).
void stop_failing();
// Allocations numbered since fail_from(), and how many of them failed.
long allocations_numbered();
long failures();

}  // namespace test_heap
