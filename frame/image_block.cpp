// Heap blocks for getimage images, and the out-of-heap end of the program.
#include "frame/image_block.h"

#include <new>

#include "i18n/catalogue.h"
#include "graphics/console.h"
#include "base/exit.h"
#include "graphics/graphics.h"

namespace {

// Allocations left before every one fails; negative never fails.
int allocations_left = -1;

[[noreturn]] void out_of_heap() { base::leave_program(end_out_of_heap()); }

}  // namespace

int end_out_of_heap() noexcept {
    // closegraph brings the text screen even when its record cannot be made.
    try {
        closegraph();
    } catch (...) {
    }
    for (const char* line : {N_("ShowBGI> Out of heap space.\n"), N_("ShowBGI> Press any key to abort")}) {
        try {
            graphics::print_text_screen(_(line));
        } catch (...) {
        }
    }
    // The status says why the program ended even when the wait is cut short
    // (a key script used up, a closed window), as for a damaged picture.
    try {
        getch_out_of_memory();
    } catch (...) {
    }
    return base::exit_out_of_memory;
}

void fail_allocations_after(int successes) { allocations_left = successes; }

ImageBlock allocate_block(std::size_t size) {
    if (allocations_left == 0) out_of_heap();
    ImageBlock block(new (std::nothrow) std::uint8_t[size]());
    if (!block) out_of_heap();
    if (allocations_left > 0) --allocations_left;
    return block;
}
