// Storage for items in play: fixed-size blocks kept on a free list, so that entering a room and making items
// at run time reuse the blocks of the items of rooms left behind instead of asking the heap each time.
#pragma once

#include <cstddef>

namespace tw::item_pool {

/// A block of `size` bytes aligned for any item; `size` must be the same on every call.
void* allocate(std::size_t size);
/// Gives back a block from allocate.
void release(void* block) noexcept;

} // namespace tw::item_pool
