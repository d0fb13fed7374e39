// An operator new that fails on command: the n-th allocation from now, or it and every one after; include in one file of a program only.
//
// It replaces the global operator new and delete (every form). Counting is
// off until arm() is called, so the test framework's own allocations never
// fail.
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

namespace failing_new {

// Allocations counted since arm(); the one numbered `fail_at` (from 1) fails,
// and with `persistent` every one after it too. fail_at 0 counts and never fails.
inline std::atomic<bool> armed{false};
inline std::atomic<long> counted{0};
inline std::atomic<long> fail_at{0};
inline std::atomic<bool> persistent{false};
inline std::atomic<long> failures{0};

inline void arm(long at, bool every_one_after) {
    counted = 0;
    failures = 0;
    fail_at = at;
    persistent = every_one_after;
    armed = true;
}
inline void disarm() { armed = false; }

inline bool should_fail() {
    if (!armed.load(std::memory_order_relaxed)) return false;
    const long number = ++counted;
    const long at = fail_at.load(std::memory_order_relaxed);
    if (at <= 0 || number < at || (number > at && !persistent)) return false;
    ++failures;
    return true;
}

}  // namespace failing_new

// These are the allocator itself: operator new hands out malloc's memory, so
// operator delete frees it with free, which the compiler cannot see is a pair.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    if (failing_new::should_fail()) throw std::bad_alloc();
    void* memory = std::malloc(size ? size : 1);
    if (!memory) throw std::bad_alloc();
    return memory;
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return operator new(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& nothrow) noexcept { return operator new(size, nothrow); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
#pragma GCC diagnostic pop
