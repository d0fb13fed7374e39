// Heap blocks for getimage images, and the out-of-heap end of the program.
#include "frame/image_block.h"

#include <new>

#include "platform/catalogue.h"
#include "platform/console.h"
#include "platform/exit.h"
#include "platform/graphics.h"

namespace {

// Allocations left before every one fails; negative never fails.
int allocations_left = -1;

// The status says why the program ended even when the key wait is cut short
// (a key script used up, a closed window), as for a damaged picture.
[[noreturn]] void out_of_heap() {
    closegraph();
    platform::print_text_screen(_("ShowBGI> Out of heap space.\n"));
    platform::print_text_screen(_("ShowBGI> Press any key to abort"));
    try {
        getch();
    } catch (const platform::ProgramExit&) {
    }
    platform::leave_program(12);
}

}  // namespace

void fail_allocations_after(int successes) { allocations_left = successes; }

ImageBlock allocate_block(std::size_t size) {
    if (allocations_left == 0) out_of_heap();
    ImageBlock block(new (std::nothrow) std::uint8_t[size]());
    if (!block) out_of_heap();
    if (allocations_left > 0) --allocations_left;
    return block;
}
