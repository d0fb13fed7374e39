// The memory reserve: one block set aside at start, given back when an allocation first fails.
#include "programs/memory_reserve.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>

#include "base/exit.h"

namespace programs {
namespace {

// Enough for the exception objects, the unwinding and the message's key
// wait; below malloc's threshold for a mapping of its own, so what it gives
// back stays in the heap for the allocations that follow.
constexpr std::size_t reserve_bytes = 96 * 1024;

// Given back at the program's end too, so that a leak checker sees nothing held.
struct Reserve {
    void* block = nullptr;
    ~Reserve() { std::free(block); }
} reserve_held;
void*& reserve = reserve_held.block;

void give_back_reserve() {
    std::free(reserve);
    reserve = nullptr;
    // Not retried: the allocation that failed is the program's sign that memory ran out.
    throw std::bad_alloc();
}

}  // namespace

bool keep_memory_reserve(std::size_t headroom) {
    if (!reserve) reserve = std::malloc(reserve_bytes);
    if (!reserve) return false;
    if (headroom > 0) {
        void* room = std::malloc(headroom);
        if (!room) return false;
        std::free(room);
    }
    // Touched, so the pages are really there when they are needed.
    for (std::size_t i = 0; i < reserve_bytes; i += 4096) static_cast<volatile char*>(reserve)[i] = 0;
    std::set_new_handler(give_back_reserve);
    return true;
}

int run_program_guarded(const char* program, int (*run)(int, char**), int argc, char** argv, std::size_t headroom) {
    // The lesson turns its own failures into statuses; what reaches here came
    // before it could show anything, or is a fault of the program.
    if (!keep_memory_reserve(headroom)) {
        std::fprintf(stderr, "%s: out of memory\n", program);
        return base::exit_out_of_memory;
    }
    try {
        return run(argc, argv);
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "%s: out of memory\n", program);
        return base::exit_out_of_memory;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "%s: internal error: %s\n", program, failure.what());
    } catch (...) {
        std::fprintf(stderr, "%s: internal error\n", program);
    }
    return base::exit_internal_error;
}

}  // namespace programs
