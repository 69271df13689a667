// The room's item collection.
#include "world_state/room_state.h"

#include <algorithm>
#include <atomic>

namespace tw {

RoomItems::RoomItems(RoomItems&& other) noexcept : ordered(std::move(other.ordered)), byId(std::move(other.byId)) {
    restampMembership();
    bumpRevision();
    other.bumpRevision();
}

RoomItems& RoomItems::operator=(RoomItems&& other) noexcept {
    ordered = std::move(other.ordered);
    byId = std::move(other.byId);
    restampMembership();
    bumpRevision();
    other.bumpRevision();
    return *this;
}

void RoomItems::restampMembership() {
    for (const auto& item : ordered) {
        item->membership.owner_ = this;
    }
}

void RoomItems::bumpRevision() {
    // One counter for every collection: a room built where a freed one lived never repeats its revisions.
    static std::atomic<std::uint64_t> lastRevision{0};
    revision_ = lastRevision.fetch_add(1, std::memory_order_relaxed) + 1;
}

ItemInPlay* RoomItems::find(std::string_view id) const {
    return byId.find(id);
}

std::unique_ptr<ItemInPlay> RoomItems::put(std::unique_ptr<ItemInPlay> item) {
    ItemInPlay* raw = item.get();
    ItemInPlay* existing = byId.find(raw->id);
    if (!existing) {
        byId.insert(*raw);
        raw->membership.owner_ = this;
        ordered.push_back(std::move(item));
        bumpRevision();
        return nullptr;
    }
    // Like assigning to an existing key of an object: the new item takes the old one's place in the order.
    const auto slot = std::find_if(ordered.begin(), ordered.end(), [&](const auto& p) { return p.get() == existing; });
    byId.replace(*existing, *raw);
    std::unique_ptr<ItemInPlay> old = std::move(*slot);
    *slot = std::move(item);
    old->membership.owner_ = nullptr;
    raw->membership.owner_ = this;
    bumpRevision();
    return old;
}

std::unique_ptr<ItemInPlay> RoomItems::take(std::string_view id) {
    ItemInPlay* found = byId.find(id);
    if (!found) {
        return nullptr;
    }
    const auto slot = std::find_if(ordered.begin(), ordered.end(), [&](const auto& p) { return p.get() == found; });
    byId.erase(found->id);
    std::unique_ptr<ItemInPlay> taken = std::move(*slot);
    ordered.erase(slot);
    taken->membership.owner_ = nullptr;
    bumpRevision();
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

void releaseDepartedItems(RoomState& room) {
    room.departedItems.clear();
}

std::shared_ptr<RoomState> copyRoomState(const RoomState& room) {
    auto copy = std::make_shared<RoomState>();
    copy->id = room.id;
    copy->planet = room.planet;
    copy->color = room.color;
    copy->height = room.height;
    copy->meta = room.meta;
    copy->roomJson = room.roomJson;
    copy->roomTime = room.roomTime;
    copy->progression = room.progression;
    copy->items.reserve(room.items.size());
    for (const auto& item : room.items) {
        copy->items.put(std::make_unique<ItemInPlay>(*item));
    }
    for (const auto& item : copy->items) {
        if (item->type != ItemType::timer) {
            copy->spatialIndex.addItem(*item);
        }
    }
    return copy;
}

std::shared_ptr<RoomState> emptyRoomFrom(const RoomDefinition& definition) {
    auto room = std::make_shared<RoomState>();
    room->id = definition.id;
    room->planet = definition.planet;
    room->color = definition.color;
    room->height = definition.height;
    room->meta = definition.meta;
    room->roomJson = &definition;
    return room;
}

} // namespace tw
