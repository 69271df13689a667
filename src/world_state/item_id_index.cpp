// Linear probing with backward-shift deletion, so no tombstones build up as particles come and go.
#include "world_state/item_id_index.h"

#include "world_state/item_in_play.h"

#include <cassert>

namespace tw {

std::string_view ItemIdIndex::idOf(const ItemInPlay& item) {
    return item.id;
}

void ItemIdIndex::insert(ItemInPlay& item) {
    // At most half full keeps probe runs short.
    if ((count_ + 1) * 2 > slots_.size()) {
        grow();
    }
    const std::uint64_t hash = hashOf(item.id);
    Slot& slot = slots_[slotOf(item.id, hash)];
    assert(!slot.item && "the id is already in the index");
    slot = {hash, &item};
    ++count_;
}

void ItemIdIndex::replace(const ItemInPlay& current, ItemInPlay& replacement) {
    assert(current.id == replacement.id && "a replacement keeps the id");
    Slot& slot = slots_[slotOf(current.id, hashOf(current.id))];
    assert(slot.item == &current && "the item being replaced is in the index");
    slot.item = &replacement;
}

void ItemIdIndex::erase(std::string_view id) {
    if (slots_.empty()) {
        return;
    }
    const std::size_t mask = slots_.size() - 1;
    std::size_t hole = slotOf(id, hashOf(id));
    if (!slots_[hole].item) {
        return;
    }
    slots_[hole] = {};
    --count_;
    // Pull later members of the probe run back over the hole when the hole lies between their home slot and
    // where they sit, so that every member stays reachable from its home.
    for (std::size_t at = (hole + 1) & mask; slots_[at].item; at = (at + 1) & mask) {
        const std::size_t home = static_cast<std::size_t>(slots_[at].hash) & mask;
        const bool homeAfterHole = ((at - home) & mask) < ((at - hole) & mask);
        if (!homeAfterHole) {
            slots_[hole] = slots_[at];
            slots_[at] = {};
            hole = at;
        }
    }
}

void ItemIdIndex::reserve(std::size_t ids) {
    std::size_t slotCount = slots_.empty() ? 16 : slots_.size();
    while (ids * 2 > slotCount) {
        slotCount *= 2;
    }
    if (slotCount > slots_.size()) {
        rehash(slotCount);
    }
}

void ItemIdIndex::grow() {
    rehash(slots_.empty() ? 16 : slots_.size() * 2);
}

void ItemIdIndex::rehash(std::size_t slotCount) {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(slotCount, Slot{});
    const std::size_t mask = slots_.size() - 1;
    for (const Slot& slot : old) {
        if (slot.item) {
            std::size_t at = static_cast<std::size_t>(slot.hash) & mask;
            while (slots_[at].item) {
                at = (at + 1) & mask;
            }
            slots_[at] = slot;
        }
    }
}

} // namespace tw
