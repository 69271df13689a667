// Typed room and item definitions, parsed once from a room of the expanded campaign.
#pragma once

#include "campaign/definition_configs.h"
#include "campaign/definition_enums.h"
#include "campaign/geometry.h"
#include "campaign/item_type.h"
#include "campaign/raw_config.h"
#include "support/json_fwd.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

class RoomSource;

struct ItemDefinition {
    /// The key of the item in its room's `items` map.
    std::string id;
    ItemType type = ItemType::block;
    /// Blocks: the corner of the footprint with the smallest x, y and z.
    Xyz position;
    /// The `config` record as in the file, unknown fields included. Shared with the items made from the
    /// definition (ItemInPlay::rawConfig), so entering a room copies no JSON. Null only for definitions made in
    /// play (bubbles, pickup texts), which were never written: saving writes their typed `config`.
    std::shared_ptr<const Json> rawConfig;
    /// The alternative matching `type`.
    ItemConfig config;
    /// `rawConfig` in the table that saving reads, for the items made from the definition
    /// (ItemInPlay::rawConfig), so entering a room copies no JSON. Reset it when `rawConfig` changes.
    DefinitionRawConfig savedRawConfig;
};

struct RoomColor {
    std::string hue;
    RoomShade shade = RoomShade::basic;
};

struct SubRoomLink {
    std::string room;
    std::optional<std::string> subRoom;
    /// `oneWay`: there is no way back: the linked room's link back (needed to place who arrives) is not a way
    /// out. Read by the room graph only; play ignores it.
    bool oneWay = false;
};

/// A floor rectangle in blocks: `from` inclusive, `to` exclusive.
struct BlockRect {
    Xy from;
    Xy to;
};

struct NonContiguousRelationship {
    std::string withRoom;
    Xyz gridOffset;
    /// The part of `withRoom` it joins; none for its first.
    std::optional<std::string> withSubRoom;
};

/// One part of a room ("*" for the whole room, or "left", "right", "middle").
struct SubRoom {
    std::optional<Xy> gridPosition;
    std::optional<BlockRect> physicalPosition;
    std::optional<SubRoomLink> above;
    std::optional<SubRoomLink> below;
    std::optional<NonContiguousRelationship> nonContiguousRelationship;
};

struct RoomLabel {
    Direction direction = Direction::away;
    std::string text;
};

struct RoomMeta {
    /// Absent and empty differ: an empty map makes subRoomOf fail.
    std::optional<std::map<std::string, SubRoom>> subRooms;
    std::optional<RoomDecoration> roomDecoration;
    std::optional<RoomLabel> label;
};

inline constexpr double defaultRoomHeight = 10;

struct RoomDefinition {
    std::string id;
    std::string planet;
    RoomColor color;
    /// Blocks; the portal to the room above sits at this z.
    double height = defaultRoomHeight;
    std::optional<RoomMeta> meta;
    /// In definition order, the order of the room's `items` map.
    std::vector<ItemDefinition> items;
    /// Positions in `items` in ascending order of their ids, for finding an item by id (one allocation per
    /// room rather than a map node per item).
    std::vector<std::uint32_t> itemPositionsById;
    /// Where `source()` comes from; shared by copies of the definition.
    std::shared_ptr<const RoomSource> sourceRecord;

    const ItemDefinition* findItem(std::string_view itemId) const;
    /// The room as in the expanded campaign, for saving, messages and printing; an empty object for a room
    /// made without one.
    const Json& source() const;
};

/// Parses a room of the expanded campaign. Throws a chain naming the room and the item at fault: an unknown
/// type, a missing required field, a value of the wrong type or outside its enumeration. Unknown extra
/// fields are kept in the raw records and otherwise ignored.
RoomDefinition parseRoomDefinition(const Json& expandedRoom);
/// The same, keeping `expandedRoom` itself as the definition's source.
RoomDefinition parseRoomDefinition(std::shared_ptr<const Json> expandedRoom);

/// Parses one item definition {type, position, config}; `roomId` is for messages. Used for room items and
/// for definitions made at run time (emissions).
ItemDefinition parseItemDefinition(const std::string& itemId, const Json& jsonItem, std::string_view roomId);

/// What an emitter makes, read once: a definition of the type with `config` (the record as written) at the
/// origin. Fails with the field at fault, named under `config`'s path. Used for emitters and their saved state.
EmittedDefinition parseEmittedDefinition(ItemType type, Json config, const std::string& configPath);

/// The room's items of the given types, in definition order.
std::vector<const ItemDefinition*> itemsOfTypes(const RoomDefinition& room, std::initializer_list<ItemType> types);

/// The typed configuration; the item's type must match.
template <class Config> const Config& configOf(const ItemDefinition& item) {
    return std::get<Config>(item.config);
}

} // namespace tw
