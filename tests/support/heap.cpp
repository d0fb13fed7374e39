// The test programs' operator new and delete: malloc's memory, counted, failing on command.
#include "tests/support/heap.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace test_heap {
namespace {

// Relaxed atomics: the lesson has one thread, but libraries may allocate on theirs.
std::atomic<std::size_t> live{0};
std::atomic<std::size_t> peak{0};

std::atomic<bool> armed{false};
std::atomic<long> numbered{0};
std::atomic<long> fail_at{0};
std::atomic<bool> persistent{false};
std::atomic<long> failed{0};

bool should_fail() {
    if (!armed.load(std::memory_order_relaxed)) return false;
    const long number = ++numbered;
    const long at = fail_at.load(std::memory_order_relaxed);
    if (at <= 0 || number < at || (number > at && !persistent)) return false;
    ++failed;
    return true;
}

}  // namespace

std::size_t live_bytes() { return live.load(); }
std::size_t peak_bytes() { return peak.load(); }
void restart_peak() { peak = live.load(); }

void fail_from(long at, bool every_one_after) {
    numbered = 0;
    failed = 0;
    fail_at = at;
    persistent = every_one_after;
    armed = true;
}
void stop_failing() { armed = false; }
long allocations_numbered() { return numbered.load(); }
long failures() { return failed.load(); }

}  // namespace test_heap

// These are the allocator itself: operator new hands out malloc's memory, so
// operator delete frees it with free, which the compiler cannot see is a pair.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    if (test_heap::should_fail()) throw std::bad_alloc();
    void* memory = std::malloc(size ? size : 1);
    if (!memory) throw std::bad_alloc();
    const std::size_t held = test_heap::live += malloc_usable_size(memory);
    std::size_t peak = test_heap::peak.load();
    while (held > peak && !test_heap::peak.compare_exchange_weak(peak, held)) {
    }
    return memory;
}
void operator delete(void* memory) noexcept {
    if (!memory) return;
    test_heap::live -= malloc_usable_size(memory);
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept { operator delete(memory); }
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return operator new(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& nothrow) noexcept { return operator new(size, nothrow); }
void operator delete[](void* memory) noexcept { operator delete(memory); }
void operator delete[](void* memory, std::size_t) noexcept { operator delete(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { operator delete(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { operator delete(memory); }
#pragma GCC diagnostic pop
