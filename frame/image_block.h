// Heap blocks for getimage images: the sprites and the picture bands.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

using ImageBlock = std::unique_ptr<std::uint8_t[]>;

// A block of `size` bytes (as imagesize gives). When no memory can be had the
// program ends as ShowBGI's out-of-heap path does: graphics closed, two lines
// on the text screen, one key, status 12. Never returns null.
ImageBlock allocate_block(std::size_t size);

// The out-of-heap end as the learner sees it: graphics closed, the two lines
// on the text screen, one key; returns 12. Allocations that fail on the way
// are passed over (memory is what ran out), and so is a key wait cut short.
int end_out_of_heap() noexcept;

// For tests: after `successes` more allocations, every allocation fails. A
// negative value (the default) never fails.
void fail_allocations_after(int successes);
