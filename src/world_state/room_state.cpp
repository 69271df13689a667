// The room's item collection.
#include "world_state/room_state.h"

#include "world_state/item_refs.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cassert>
#include <utility>

namespace tw {

namespace {

/// One counter for every collection: a handle made in one room never matches an item of another.
std::uint32_t nextSerial() {
    static std::atomic<std::uint32_t> lastSerial{0};
    std::uint32_t serial = lastSerial.fetch_add(1, std::memory_order_relaxed) + 1;
    // An empty slot has serial 0, so no item may get it. When the counter wraps (4294967295 + 1
    // gives 0), the loop draws again and yields 1.
    while (serial == 0) {
        serial = lastSerial.fetch_add(1, std::memory_order_relaxed) + 1;
    }
    return serial;
}

// The position here is the index into playables_ and the argument of playable(), so reordering
// these ids changes what callers get for an index.
constexpr std::array<std::string_view, 3> playableIds{"tibbit", "wendle", "tibbitWendle"};

} // namespace

// The items stay where they are on the heap, so the moved slot table and playables_ still point at
// them. Only their back pointers to the collection have to change. playables_ holds raw pointers
// that a plain move would leave behind in the source, hence the exchange.
RoomItems::RoomItems(RoomItems&& other) noexcept
    : ordered(std::move(other.ordered)), slots_(std::move(other.slots_)), freeSlots_(std::move(other.freeSlots_)),
      retired_(std::move(other.retired_)), byId(std::move(other.byId)),
      playables_(std::exchange(other.playables_, {})) {
    restampMembership();
    bumpRevision();
    // The source has lost its items, so work kept under its old revision must no longer match.
    other.bumpRevision();
}

RoomItems& RoomItems::operator=(RoomItems&& other) noexcept {
    // This destroys the items held here before, and with them goes the meaning of the old slots,
    // free list and index, which are replaced as well.
    ordered = std::move(other.ordered);
    slots_ = std::move(other.slots_);
    freeSlots_ = std::move(other.freeSlots_);
    retired_ = std::move(other.retired_);
    byId = std::move(other.byId);
    playables_ = std::exchange(other.playables_, {});
    restampMembership();
    bumpRevision();
    other.bumpRevision();
    return *this;
}

// Rebuilds the collection around new items while keeping slot numbers and serials: an item under
// slot 2, serial 9 has its copy under slot 2, serial 9. A bound reference inside a copy therefore
// resolves to the copy of its target.
RoomItems RoomItems::copyOf(const RoomItems& items) {
    RoomItems copy;
    copy.ordered.reserve(items.ordered.size());
    copy.byId.reserve(items.ordered.size());
    copy.slots_.assign(items.slots_.size(), Slot{});
    copy.freeSlots_ = items.freeSlots_;
    copy.retired_ = items.retired_;
    // Slots of departed items keep their serial but no item, so in the copy too such a handle
    // resolves to null while nameOf still finds its id.
    for (const auto& [slot, id] : items.retired_) {
        copy.slots_[slot].serial = items.slots_[slot].serial;
    }
    for (const auto& item : items.ordered) {
        auto copied = std::make_unique<ItemInPlay>(*item);
        const RoomMembership& original = item->membership;
        copied->membership.handle_ = original.handle_;
        // The copies hold the same references as the originals. Without this flag, take would skip
        // rewriting them and free the slot at once.
        copied->membership.referenced_ = original.referenced_;
        copy.slots_[original.handle_.slot] = {copied.get(), original.handle_.serial};
        copy.byId.insert(*copied);
        copy.notePlayable(copied->id, copied.get());
        copy.ordered.push_back(std::move(copied));
    }
    // Needs the complete list. If the return moves the collection instead of building it in place,
    // the move constructor stamps the items again with the final address.
    copy.restampMembership();
    copy.bumpRevision();
    return copy;
}

// owner_ is the address of the collection, so this has to run whenever the items end up in another
// RoomItems object.
void RoomItems::restampMembership() {
    for (const auto& item : ordered) {
        item->membership.owner_ = this;
    }
}

void RoomItems::bumpRevision() {
    // One counter for every collection: a room built where a freed one lived never repeats its revisions.
    static std::atomic<std::uint64_t> lastRevision{0};
    // Adding 1 makes the first revision 1, which leaves 0 to collections that were never changed.
    revision_ = lastRevision.fetch_add(1, std::memory_order_relaxed) + 1;
}

ItemInPlay* RoomItems::find(std::string_view id) const {
    return byId.find(id);
}

// Takes the most recently freed slot, or grows the table when none is free. The new serial shuts
// out old handles: if slot 3 was freed under serial 7 and is taken again under 12, a handle {3, 7}
// no longer resolves.
ItemHandle RoomItems::occupySlot(ItemInPlay& item) {
    std::uint32_t slot = 0;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    const ItemHandle handle{slot, nextSerial()};
    slots_[slot] = {&item, handle.serial};
    item.membership.owner_ = this;
    item.membership.handle_ = handle;
    item.membership.referenced_ = false;
    return handle;
}

// Ids other than the three playable ones pass through without effect; a null item clears the
// entry.
void RoomItems::notePlayable(const std::string& id, ItemInPlay* item) {
    for (std::size_t i = 0; i < playableIds.size(); ++i) {
        if (id == playableIds[i]) {
            playables_[i] = item;
        }
    }
}

// Answers only for items that left since forgetDeparted; for one still present the result is
// empty. The view points into retired_, so it must be used before that list changes.
std::string_view RoomItems::retiredName(ItemHandle handle) const {
    if (!handle || handle.slot >= slots_.size() || slots_[handle.slot].serial != handle.serial) {
        return {};
    }
    for (const auto& [slot, id] : retired_) {
        if (slot == handle.slot) {
            return id;
        }
    }
    return {};
}

void RoomItems::bindRefs(ItemInPlay& item) const {
    forEachItemRef(item, [&](ItemRef& ref) {
        if (ref.bound() && !resolve(ref)) {
            // Copied from an item here before the item it names left: by id from now on.
            const std::string_view name = retiredName(ref.handle());
            if (!name.empty()) {
                ref = ItemRef::named(name);
            }
        }
        // Not an else branch: a reference just turned into a name is bound again at once if
        // another item now holds that id. Names that match nothing here stay unbound.
        if (const std::string* id = ref.unboundId()) {
            if (const ItemInPlay* named = find(*id)) {
                ref = ItemRef::to(*named);
            }
        }
    });
}

void RoomItems::forgetDeparted() {
    for (const auto& [slot, id] : retired_) {
        // Resetting the serial to 0 makes leftover handles stop matching before the slot can be
        // handed out again.
        slots_[slot] = {};
        freeSlots_.push_back(slot);
    }
    retired_.clear();
}

// Must run while this collection still knows the handles, so put and take call it before they
// change the slot table. A handle it cannot name becomes an empty reference.
void RoomItems::unbindRefs(ItemInPlay& item) const {
    forEachItemRef(item, [&](ItemRef& ref) {
        if (ref.bound()) {
            const std::string_view name = nameOf(ref);
            ref = name.empty() ? ItemRef() : ItemRef::named(name);
        }
    });
}

// The item must not be null, as its id is read straight away.
std::unique_ptr<ItemInPlay> RoomItems::put(std::unique_ptr<ItemInPlay> item) {
    ItemInPlay* raw = item.get();
    ItemInPlay* existing = byId.find(raw->id);
    if (!existing) {
        byId.insert(*raw);
        occupySlot(*raw);
        notePlayable(raw->id, raw);
        ordered.push_back(std::move(item));
        // Comes after the item is in byId and has its slot, so that a reference to its own id can
        // be bound too.
        bindRefs(*raw);
        bumpRevision();
        return nullptr;
    }
    // Like assigning to an existing key of an object: the new item takes the old one's place in the order, and
    // its handle, so references to the old one now reach it as they would by id.
    const auto slot = std::find_if(ordered.begin(), ordered.end(), [&](const auto& p) { return p.get() == existing; });
    unbindRefs(*existing);
    byId.replace(*existing, *raw);
    RoomMembership& was = existing->membership;
    raw->membership.owner_ = this;
    raw->membership.handle_ = was.handle_;
    raw->membership.referenced_ = was.referenced_;
    // The serial stays, so a handle {5, 31} held by another item now leads to the new one without
    // that item being touched.
    slots_[was.handle_.slot].item = raw;
    was.owner_ = nullptr;
    was.handle_ = {};
    was.referenced_ = false;
    // Moved out first, since assigning over the position would destroy the old item while the
    // caller is still to receive it.
    std::unique_ptr<ItemInPlay> old = std::move(*slot);
    *slot = std::move(item);
    notePlayable(raw->id, raw);
    bindRefs(*raw);
    bumpRevision();
    return old;
}

std::unique_ptr<ItemInPlay> RoomItems::take(std::string_view id) {
    ItemInPlay* found = byId.find(id);
    if (!found) {
        return nullptr;
    }
    unbindRefs(*found);
    // Kept in a local because the membership is cleared below, while the slot is still needed.
    const ItemHandle handle = found->membership.handle_;
    // Only a referenced item costs this pass over the whole room.
    if (found->membership.referenced_) {
        // The others' references to it would go stale; by id they reach whatever comes to hold the id, as before.
        for (const auto& other : ordered) {
            forEachItemRef(*other, [&](ItemRef& ref) {
                if (ref.bound() && ref.handle() == handle) {
                    ref = ItemRef::named(found->id);
                }
            });
        }
    }
    const auto slot = std::find_if(ordered.begin(), ordered.end(), [&](const auto& p) { return p.get() == found; });
    byId.erase(found->id);
    std::unique_ptr<ItemInPlay> taken = std::move(*slot);
    ordered.erase(slot);
    // A referenced item's slot is held back with its serial, so a handle {6, 40} resolves to null
    // but can still be named until forgetDeparted. An unreferenced one is freed immediately.
    if (taken->membership.referenced_) {
        slots_[handle.slot].item = nullptr;
        retired_.emplace_back(handle.slot, taken->id);
    } else {
        slots_[handle.slot] = {};
        freeSlots_.push_back(handle.slot);
    }
    notePlayable(taken->id, nullptr);
    taken->membership.owner_ = nullptr;
    taken->membership.handle_ = {};
    taken->membership.referenced_ = false;
    bumpRevision();
    return taken;
}

// The pointers do not own anything: items added later are absent, and one taken during the loop
// stays valid only as long as its new owner keeps it.
std::vector<ItemInPlay*> RoomItems::snapshot() const {
    std::vector<ItemInPlay*> items;
    items.reserve(ordered.size());
    for (const auto& item : ordered) {
        items.push_back(item.get());
    }
    return items;
}

// After this, pointers to departed items dangle and their handles can no longer be named, so
// neither may be kept across the call.
void releaseDepartedItems(RoomState& room) {
    room.departedItems.clear();
    room.items.forgetDeparted();
}

std::shared_ptr<RoomState> copyRoomState(const RoomState& room, bool withSpatialIndex) {
    assert(room.roomJson && "rooms in play are made from their definition");
    auto copy = emptyRoomFrom(*room.roomJson);
    copy->roomTime = room.roomTime;
    copy->progression = room.progression;
    // The move assignment stamps the items with the address of copy->items, their final home.
    copy->items = RoomItems::copyOf(room.items);
    if (withSpatialIndex) {
        // Adding in room order gives each cell its members in that order, whatever order moves had
        // left in the original's cells. Timers stay out, so neighbourhood queries never meet them.
        for (const auto& item : copy->items) {
            if (item->type != ItemType::timer) {
                copy->spatialIndex.addItem(*item);
            }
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
    // Keeps a pointer, not a copy, so the argument must not be a temporary.
    room->roomJson = &definition;
    return room;
}

} // namespace tw
