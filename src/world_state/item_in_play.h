// The record of an item in play: what it is, where it came from, its mutable state, and a pointer to how it is
// drawn and heard (item_presentation.h).
//
// `config` holds the typed definition configuration (a copy per item, so the few behaviours that change a
// config do not touch the campaign) or, for the types that exist only in play, their own configuration
// records below. Directions in these play-only records are vectors; definition configs keep their Direction
// values, whose vectors are directionVector(). `rawConfig` is the definition's config as written, kept only
// so that saving and loading can reproduce the typed config exactly; the simulation never reads it.
#pragma once

#include "campaign/definition_configs.h"
#include "campaign/geometry.h"
#include "campaign/item_type.h"
#include "campaign/raw_config.h"
#include "support/json_fwd.h"
#include "world_state/indexed_cells.h"
#include "world_state/item_pool.h"
#include "world_state/item_presentation.h"
#include "world_state/item_state.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace tw {

enum class DoorFramePart { far, near, top };
template <> struct EnumNames<DoorFramePart> {
    static constexpr std::array<std::string_view, 3> names{"far", "near", "top"};
};

/// "doorFrame": the door's configuration plus where it stands.
struct DoorFrameConfig {
    DoorConfig door;
    Xyz direction;
    bool onFloorEdge = false;
    DoorFramePart part = DoorFramePart::far;
};

/// "doorLegs": the pillars under a door raised above the floor; `height` in blocks.
struct DoorLegsConfig {
    DoorConfig door;
    Xyz direction;
    bool onFloorEdge = false;
    double height = 0;
};

/// "portal": a way out of the room, through a doorway or the floor or ceiling.
struct PortalConfig {
    std::string toRoom;
    std::optional<std::string> toDoor;
    /// Offset from the box corner to the point a traveller is measured against.
    Xyz relativePoint;
    /// Points out of the room.
    Xyz direction;
};

/// A floor with the sides it grew under doorways and its size before growing, in game units.
struct FloorInPlayConfig {
    FloorConfig floor;
    std::vector<Xyz> doorExpandedSides;
    Box naturalFootprint;
};

struct LightBeamConfig {
    Xyz direction;
    /// The lamp; saved as "sourceItemId".
    ItemRef source;
};

struct SoundEffectConfig {
    std::string soundId;
    double gain = 1;
    double playbackRate = 1;
};

struct ParticleConfig {
    /// The source's type name, or "crown".
    std::string forCharacter;
};

/// Characters, blockers, stop markers and the out-of-bounds item have an empty configuration.
struct EmptyConfig {};

using InPlayConfig = std::variant<EmptyConfig, ItemConfig, DoorFrameConfig, DoorLegsConfig, PortalConfig,
                                  FloorInPlayConfig, LightBeamConfig, SoundEffectConfig, ParticleConfig>;

struct ItemInPlay {
    // The fields the sub-step reads for every item it meets come first, so that a spatial query or a tick over
    // many items reaches them in the first cache lines of each record.
    std::string id;
    ItemType type = ItemType::block;
    RoomMembership membership;
    /// The spatial index query that last reached this item, so a query over several cells yields it once.
    std::uint64_t neighbourhoodVisit = 0;
    ItemState state;
    IndexedCells indexedCells;
    InPlayConfig config;
    double hash = 0;
    /// The definition the item was made from; door parts share their door's.
    std::optional<std::string> jsonItemId;
    /// The definition's config as written (definition types only), in the table only saving reads; see the note
    /// at the top of the file.
    RawConfig rawConfig;
    /// The definition's position in blocks, kept for reference; movement never changes it.
    Xyz position;
    /// How the item is drawn and heard (renderers and saving only); shared by the items presented alike.
    const ItemPresentation* presentation = &plainPresentation;

    // Rooms make and drop items a hundred at a time; the pool hands back the blocks of the last room's.
    static void* operator new(std::size_t size) { return item_pool::allocate(size); }
    static void operator delete(void* block) noexcept { item_pool::release(block); }
};

/// The typed configuration of the item when it has that kind: a definition config (MonsterConfig, ...) or a
/// play-only one (PortalConfig, ...); null otherwise.
template <class Config> const Config* configAs(const ItemInPlay& item) {
    if constexpr (std::is_same_v<Config, EmptyConfig> || std::is_same_v<Config, DoorFrameConfig> ||
                  std::is_same_v<Config, DoorLegsConfig> || std::is_same_v<Config, PortalConfig> ||
                  std::is_same_v<Config, FloorInPlayConfig> || std::is_same_v<Config, LightBeamConfig> ||
                  std::is_same_v<Config, SoundEffectConfig> || std::is_same_v<Config, ParticleConfig>) {
        return std::get_if<Config>(&item.config);
    } else {
        const auto* definition = std::get_if<ItemConfig>(&item.config);
        return definition ? std::get_if<Config>(definition) : nullptr;
    }
}
template <class Config> Config* configAs(ItemInPlay& item) {
    return const_cast<Config*>(configAs<Config>(std::as_const(item)));
}

/// The floor's configuration whether it came with door growth (room entry) or plain.
const FloorConfig* floorConfigOf(const ItemInPlay& item);
/// The floor's footprint before it grew under doorways: its box when it did not grow.
const Box& floorNaturalFootprint(const ItemInPlay& floor);

/// The type-specific state part when the item has that kind, else null.
template <class Part> Part* statePart(ItemInPlay& item) {
    return std::get_if<Part>(&item.state.typeState);
}
template <class Part> const Part* statePart(const ItemInPlay& item) {
    return std::get_if<Part>(&item.state.typeState);
}

/// The character fields of "tibbit", "wendle" or "tibbitWendle", else null.
PlayableFields* playableFields(ItemInPlay& item);
const PlayableFields* playableFields(const ItemInPlay& item);

/// "tibbit"'s state, or the `tibbit` record of "tibbitWendle"; null for other items.
TibbitFields* tibbitState(ItemInPlay& item);
const TibbitFields* tibbitState(const ItemInPlay& item);
/// "wendle"'s state, or the `wendle` record of "tibbitWendle"; null for other items.
WendleFields* wendleState(ItemInPlay& item);
const WendleFields* wendleState(const ItemInPlay& item);

/// The `facing` of the items that have one (characters, monsters, moving platforms, charles), else null.
Xyz* facingOf(ItemInPlay& item);

} // namespace tw
