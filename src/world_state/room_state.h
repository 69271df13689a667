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
#include <vector>

namespace tw {

/// The room's items, in insertion order, with lookup by id. Items live on the heap so that their addresses stay
/// fixed while the spatial index, standing relations and the tick hold them.
class RoomItems {
public:
    using Storage = std::vector<std::unique_ptr<ItemInPlay>>;

    RoomItems() = default;
    RoomItems(RoomItems&& other) noexcept;
    RoomItems& operator=(RoomItems&& other) noexcept;

    ItemInPlay* find(std::string_view id) const;
    /// find, answered from `remembered` when the items have not changed since it was filled and it holds an
    /// item of that id; refilled otherwise.
    ItemInPlay* findRemembered(std::string_view id, RememberedLookup& remembered) const {
        if (remembered.revision == revision_ && remembered.item && remembered.item->id == id) {
            return remembered.item;
        }
        remembered = {find(id), revision_};
        return remembered.item;
    }
    bool contains(std::string_view id) const { return find(id) != nullptr; }
    /// Adds at the end, or, when an item with the same id exists, puts the new one in its place and returns the
    /// old one.
    std::unique_ptr<ItemInPlay> put(std::unique_ptr<ItemInPlay> item);
    /// Null when there is no such item.
    std::unique_ptr<ItemInPlay> take(std::string_view id);

    /// Room for this many items without growing, for building a room.
    void reserve(std::size_t items) {
        ordered.reserve(items);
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

private:
    void restampMembership();

    void bumpRevision();

    Storage ordered;
    ItemIdIndex byId;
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
    /// The items with the ids "tibbit", "wendle" and "tibbitWendle" (CharacterName order), or none, as last looked
    /// up by the engine's playableWithId: every monster asks for them on every sub-step, and mostly one is absent.
    mutable std::array<RememberedLookup, 3> playableLookups;

    RoomState() = default;
    RoomState(const RoomState&) = delete;
    RoomState& operator=(const RoomState&) = delete;
};

/// A room with the id, planet, colour, height and meta of its definition, and no items yet.
std::shared_ptr<RoomState> emptyRoomFrom(const RoomDefinition& definition);

/// A room of its own with copies of the room's items, in the same order and indexed alike, its clocks and its
/// definition; items removed during the sub-step are left behind.
std::shared_ptr<RoomState> copyRoomState(const RoomState& room);

/// True when this very item (not just one with its id) is in the room.
inline bool isInRoom(const RoomState& room, const ItemInPlay& item) {
    return item.membership.isIn(room.items);
}

/// Frees the items removed since the last call; the tick calls it at the start of each sub-step.
void releaseDepartedItems(RoomState& room);

} // namespace tw
