// The item block pool: chunks of blocks carved once and never returned, each thread keeping its own free list.
#include "world_state/item_pool.h"

#include <cassert>
#include <cstdint>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

// Under AddressSanitizer every item goes to the heap, so that a use after free is still reported.
#if defined(__SANITIZE_ADDRESS__)
#define TW_ITEM_POOL_BYPASS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TW_ITEM_POOL_BYPASS 1
#endif
#endif

namespace tw::item_pool {

#ifndef TW_ITEM_POOL_BYPASS
namespace {

struct FreeBlock {
    FreeBlock* next;
};

constexpr std::size_t blocksPerChunk = 64;
constexpr std::size_t blockAlignment = alignof(std::max_align_t);

/// Every chunk ever carved, so that blocks freed on one thread and left on its list when it ends stay
/// reachable instead of counting as leaked.
struct Chunks {
    std::mutex mutex;
    std::vector<std::unique_ptr<std::byte[]>> all;
};

Chunks& chunks() {
    static Chunks* kept = new Chunks; // never destroyed: items may be freed during static destruction
    return *kept;
}

thread_local FreeBlock* freeBlocks = nullptr;

std::size_t blockSizeFor(std::size_t size) {
    const std::size_t atLeast = size < sizeof(FreeBlock) ? sizeof(FreeBlock) : size;
    return (atLeast + blockAlignment - 1) / blockAlignment * blockAlignment;
}

void carveChunk(std::size_t size) {
    const std::size_t block = blockSizeFor(size);
    auto chunk = std::make_unique<std::byte[]>(block * blocksPerChunk + blockAlignment);
    auto* start = reinterpret_cast<std::byte*>((reinterpret_cast<std::uintptr_t>(chunk.get()) + blockAlignment - 1) /
                                               blockAlignment * blockAlignment);
    // Threaded back to front, so blocks are handed out in address order.
    for (std::size_t i = blocksPerChunk; i-- > 0;) {
        auto* freed = reinterpret_cast<FreeBlock*>(start + i * block);
        freed->next = freeBlocks;
        freeBlocks = freed;
    }
    const std::lock_guard lock(chunks().mutex);
    chunks().all.push_back(std::move(chunk));
}

} // namespace
#endif

void* allocate(std::size_t size) {
#ifdef TW_ITEM_POOL_BYPASS
    return ::operator new(size);
#else
    static const std::size_t firstSize = size;
    assert(size == firstSize && "the item pool holds blocks of one size");
    (void)firstSize;
    if (!freeBlocks) {
        carveChunk(size);
    }
    FreeBlock* block = freeBlocks;
    freeBlocks = block->next;
    return block;
#endif
}

void release(void* block) noexcept {
#ifdef TW_ITEM_POOL_BYPASS
    ::operator delete(block);
#else
    if (block) {
        auto* freed = static_cast<FreeBlock*>(block);
        freed->next = freeBlocks;
        freeBlocks = freed;
    }
#endif
}

} // namespace tw::item_pool
