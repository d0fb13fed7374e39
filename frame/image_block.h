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

// For tests: after `successes` more allocations, every allocation fails. A
// negative value (the default) never fails.
void fail_allocations_after(int successes);
