// Heap blocks for getimage images, and the out-of-heap end of the program.
#include "frame/image_block.h"

#include <new>

#include "frame/stop.h"
#include "platform/catalogue.h"

namespace {

// Allocations left before every one fails; negative never fails.
int allocations_left = -1;

[[noreturn]] void out_of_heap() { stop_lesson(_("Out of heap space"), 12); }

}  // namespace

void fail_allocations_after(int successes) { allocations_left = successes; }

ImageBlock allocate_block(std::size_t size) {
    if (allocations_left == 0) out_of_heap();
    ImageBlock block(new (std::nothrow) std::uint8_t[size]());
    if (!block) out_of_heap();
    if (allocations_left > 0) --allocations_left;
    return block;
}
