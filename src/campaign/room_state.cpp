// The room's item collection.
#include "campaign/room_state.h"

#include <algorithm>

namespace tw {

// Keeps a room's items in two structures that must agree: `ordered` owns the items and fixes their
// sequence, while `byId` finds one by id through a raw pointer. Putting and taking change both
// together and hand a displaced item to the caller, who then owns it.
ItemInPlay* RoomItems::find(std::string_view id) const {
    const auto found = byId.find(id);
    return found == byId.end() ? nullptr : found->second;
}

std::unique_ptr<ItemInPlay> RoomItems::put(std::unique_ptr<ItemInPlay> item) {
    ItemInPlay* raw = item.get();
    const auto found = byId.find(std::string_view(raw->id));
    if (found == byId.end()) {
        byId.emplace(raw->id, raw);
        ordered.push_back(std::move(item));
        return nullptr;
    }
    // Like assigning to an existing key of an object: the new item takes the old one's place in the order.
    const auto slot =
        std::find_if(ordered.begin(), ordered.end(), [&](const auto& p) { return p.get() == found->second; });
    std::unique_ptr<ItemInPlay> old = std::move(*slot);
    *slot = std::move(item);
    found->second = raw;
    return old;
}

std::unique_ptr<ItemInPlay> RoomItems::take(std::string_view id) {
    const auto found = byId.find(id);
    if (found == byId.end()) {
        return nullptr;
    }
    const auto slot =
        std::find_if(ordered.begin(), ordered.end(), [&](const auto& p) { return p.get() == found->second; });
    // Moved out before the erase, which would otherwise destroy the item while `taken` still has
    // to be returned.
    std::unique_ptr<ItemInPlay> taken = std::move(*slot);
    ordered.erase(slot);
    byId.erase(found);
    return taken;
}

std::vector<ItemInPlay*> RoomItems::snapshot() const {
    std::vector<ItemInPlay*> items;
    items.reserve(ordered.size());
    for (const auto& item : ordered) {
        items.push_back(item.get());
    }
    return items;
}

// Compares addresses, not ids: an item replaced by another with the same id is no longer in the
// room.
bool isInRoom(const RoomState& room, const ItemInPlay& item) {
    return room.items.find(item.id) == &item;
}

void releaseDepartedItems(RoomState& room) {
    room.departedItems.clear();
}

} // namespace tw
