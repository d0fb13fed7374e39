// Counts the bytes held through operator new and the most held at once; include in one file of a program only.
//
// It replaces the global operator new and delete (every form), which a
// program may do once. Builds with AddressSanitizer keep the sanitizer's own,
// and heap_counting is then false, unless the including file defines
// HEAP_COUNT_UNDER_SANITIZER first: then the count replaces them there too.
#pragma once

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>

namespace heap_count {

#if defined(__SANITIZE_ADDRESS__) && !defined(HEAP_COUNT_UNDER_SANITIZER)
constexpr bool heap_counting = false;
#else
constexpr bool heap_counting = true;
#endif

// Relaxed atomics: the lesson has one thread, but libraries may allocate on theirs.
inline std::atomic<std::size_t> live_bytes{0};
inline std::atomic<std::size_t> peak_bytes{0};

// Starts a new peak from what is held now.
inline void restart_peak() { peak_bytes = live_bytes.load(); }

}  // namespace heap_count

#if !defined(__SANITIZE_ADDRESS__) || defined(HEAP_COUNT_UNDER_SANITIZER)
// These are the allocator itself: operator new hands out malloc's memory, so
// operator delete frees it with free, which the compiler cannot see is a pair.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    void* memory = std::malloc(size ? size : 1);
    if (!memory) throw std::bad_alloc();
    const std::size_t held = heap_count::live_bytes += malloc_usable_size(memory);
    std::size_t peak = heap_count::peak_bytes.load();
    while (held > peak && !heap_count::peak_bytes.compare_exchange_weak(peak, held)) {
    }
    return memory;
}
void operator delete(void* memory) noexcept {
    if (!memory) return;
    heap_count::live_bytes -= malloc_usable_size(memory);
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
#endif
