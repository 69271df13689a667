// A room in play: its definition, its items in creation order, its clocks and its spatial index.
#pragma once

#include "campaign/definitions.h"
#include "world_state/item_id_index.h"
#include "world_state/item_in_play.h"
#include "world_state/spatial_index.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tw {

/// The room's items, in insertion order, with lookup by handle and by id. Items live on the heap so that their
/// addresses stay fixed while the spatial index, standing relations and the tick hold them. Each item also holds
/// a slot in a table that handles index (item_ref.h); freed slots are used again under a new serial.
class RoomItems {
public:
    using Storage = std::vector<std::unique_ptr<ItemInPlay>>;

    RoomItems() = default;
    RoomItems(RoomItems&& other) noexcept;
    RoomItems& operator=(RoomItems&& other) noexcept;
    /// A copy of every item under the same handles, so the references the copies hold stay valid among them.
    static RoomItems copyOf(const RoomItems& items);

    ItemInPlay* find(std::string_view id) const;
    bool contains(std::string_view id) const { return find(id) != nullptr; }
    /// The item the reference names: by handle when bound (null when that item has left), by id when not.
    ItemInPlay* resolve(const ItemRef& ref) const {
        if (ref.bound()) {
            const ItemHandle handle = ref.handle();
            if (handle.slot >= slots_.size() || slots_[handle.slot].serial != handle.serial) {
                return nullptr;
            }
            return slots_[handle.slot].item;
        }
        const std::string* id = ref.unboundId();
        return id ? find(*id) : nullptr;
    }
    /// The id the reference stands for, also for a handle to an item that left during this sub-step; empty for
    /// an empty reference or a handle this room does not know.
    std::string_view nameOf(const ItemRef& ref) const {
        if (const std::string* id = ref.unboundId()) {
            return *id;
        }
        if (const ItemInPlay* item = resolve(ref)) {
            return item->id;
        }
        return retiredName(ref.handle());
    }
    /// True when both name the same item, bound or not.
    bool same(const ItemRef& a, const ItemRef& b) const {
        if (a.bound() == b.bound()) {
            return a == b;
        }
        return a && b && nameOf(a) == nameOf(b);
    }
    /// The item with the id "tibbit", "wendle" or "tibbitWendle" (in that order of `index`), or null.
    ItemInPlay* playable(std::size_t index) const { return playables_[index]; }

    /// Adds at the end, or, when an item with the same id exists, puts the new one in its place (and under its
    /// handle) and returns the old one. The new item's references to items here are bound.
    std::unique_ptr<ItemInPlay> put(std::unique_ptr<ItemInPlay> item);
    /// Null when there is no such item. The item's references, and the references to it, are unbound.
    std::unique_ptr<ItemInPlay> take(std::string_view id);

    /// Room for this many items without growing, for building a room.
    void reserve(std::size_t items) {
        ordered.reserve(items);
        slots_.reserve(items);
        byId.reserve(items);
    }
    std::size_t size() const { return ordered.size(); }
    bool empty() const { return ordered.empty(); }
    Storage::const_iterator begin() const { return ordered.begin(); }
    Storage::const_iterator end() const { return ordered.end(); }
    /// A snapshot of the items in order, for loops whose body may add or remove items.
    std::vector<ItemInPlay*> snapshot() const;
    /// Changes whenever an item is put or taken, and is never the same for two different contents of any two
    /// collections (0 only while a collection has never held anything), so that work derived from the items
    /// can be kept until they change.
    std::uint64_t revision() const { return revision_; }

    /// Binds the item's unbound references that name items here (after its state was merged from a record).
    void bindRefs(ItemInPlay& item) const;
    /// Replaces the item's bound references by the ids of the items they name here.
    void unbindRefs(ItemInPlay& item) const;
    /// Lets the slots of the items that left be used again. Until then a handle to such an item, held outside the
    /// room's items (by an item being made from another, say), can still be named; the tick calls it at the start
    /// of each sub-step, with releaseDepartedItems.
    void forgetDeparted();

private:
    struct Slot {
        ItemInPlay* item = nullptr;
        std::uint32_t serial = 0;
    };

    void restampMembership();
    void bumpRevision();
    ItemHandle occupySlot(ItemInPlay& item);
    std::string_view retiredName(ItemHandle handle) const;
    void notePlayable(const std::string& id, ItemInPlay* item);

    Storage ordered;
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    /// The slots of referenced items that left since forgetDeparted, with their ids.
    std::vector<std::pair<std::uint32_t, std::string>> retired_;
    ItemIdIndex byId;
    std::array<ItemInPlay*, 3> playables_{};
    std::uint64_t revision_ = 0;
};

struct RoomState {
    std::string id;
    std::string planet;
    RoomColor color;
    double height = defaultRoomHeight;
    std::optional<RoomMeta> meta;
    /// The definition the room was made from; it belongs to the campaign, which outlives every room in play.
    const RoomDefinition* roomJson = nullptr;
    RoomItems items;
    double roomTime = 0;
    /// Increased by one on every item move, resize or addition; the item keeps the new value.
    std::int64_t progression = 0;
    SpatialIndex spatialIndex;
    /// Items removed from the room during the current sub-step. They stay alive until the tick releases them
    /// (releaseDepartedItems), so code still holding one can see that it left the room instead of dangling.
    std::vector<std::unique_ptr<ItemInPlay>> departedItems;

    RoomState() = default;
    RoomState(const RoomState&) = delete;
    RoomState& operator=(const RoomState&) = delete;
};

/// A room with the id, planet, colour, height and meta of its definition, and no items yet.
std::shared_ptr<RoomState> emptyRoomFrom(const RoomDefinition& definition);

/// A room of its own with copies of the room's items (under the same handles), its clocks and its definition;
/// items removed during the sub-step are left behind. Its spatial index is built only when asked for: a copy
/// to write out needs none, one that items are added to and removed from does.
std::shared_ptr<RoomState> copyRoomState(const RoomState& room, bool withSpatialIndex);

/// True when this very item (not just one with its id) is in the room.
inline bool isInRoom(const RoomState& room, const ItemInPlay& item) {
    return item.membership.isIn(room.items);
}

/// The id that `holder`'s reference stands for, named through the room `holder` is in; empty when the
/// reference is empty or names nothing there. For writing references out (traces, checks, tests).
inline std::string_view refName(const ItemInPlay& holder, const ItemRef& ref) {
    if (const std::string* id = ref.unboundId()) {
        return *id;
    }
    const RoomItems* room = holder.membership.owner();
    return room ? room->nameOf(ref) : std::string_view();
}

/// Frees the items removed since the last call; the tick calls it at the start of each sub-step.
void releaseDepartedItems(RoomState& room);

} // namespace tw
