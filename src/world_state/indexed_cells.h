// The spatial index's record on each item: which index holds it and the keys of the cells it is in.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tw {

class SpatialIndex;

/// Kept on the item by the index that holds it (SpatialIndex), so that moving an item finds its cells with
/// no lookup and adding one allocates nothing for the up to four cells a block-sized item spans; wider
/// items keep their keys in a list. Like RoomMembership, a copy of an item is in no index, and assigning
/// to an item leaves its own record alone.
class IndexedCells {
public:
    IndexedCells() = default;
    IndexedCells(const IndexedCells&) noexcept {}
    IndexedCells& operator=(const IndexedCells&) noexcept { return *this; }

private:
    friend class SpatialIndex;
    static constexpr std::size_t inlineKeys = 4;

    std::span<std::int32_t> keys() {
        return spilled_ ? std::span<std::int32_t>(spill_) : std::span<std::int32_t>(inline_.data(), count_);
    }
    void push(std::int32_t key) {
        if (!spilled_ && count_ < inlineKeys) {
            inline_[count_++] = key;
            return;
        }
        if (!spilled_) {
            spill_.assign(inline_.begin(), inline_.begin() + count_);
            spilled_ = true;
        }
        spill_.push_back(key);
        ++count_;
    }
    /// Keeps the first `kept` keys.
    void truncate(std::size_t kept) {
        count_ = static_cast<std::uint32_t>(kept);
        if (spilled_) {
            spill_.resize(kept);
        }
    }

    const SpatialIndex* owner_ = nullptr;
    std::uint32_t count_ = 0;
    bool spilled_ = false;
    std::array<std::int32_t, inlineKeys> inline_{};
    /// All the keys once there have been more than fit inline; it keeps its storage from then on.
    std::vector<std::int32_t> spill_;
};

} // namespace tw
