// Entering a room: turning a room definition into a room in play, and adding and removing items afterwards.
#pragma once

#include "campaign/definitions.h"
#include "campaign/doors_walls_floors.h"
#include "world_state/game_state.h"
#include "world_state/id_set.h"
#include "world_state/item_in_play.h"
#include "world_state/room_state.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tw {

enum class RoomEntryTunes { always, sparse, never };
template <> struct EnumNames<RoomEntryTunes> {
    static constexpr std::array<std::string_view, 3> names{"always", "sparse", "never"};
};

/// The user settings room entry reads.
struct RoomEntrySettings {
    /// `pokesEnabled.infiniteLives` / `pokesEnabled.infiniteDoughnuts`: characters made here start with
    /// "infinite".
    bool infiniteLives = false;
    bool infiniteDoughnuts = false;
    /// `soundSettings.mute`.
    bool soundMuted = false;
    RoomEntryTunes roomEntryTunes = RoomEntryTunes::sparse;
};

/// What the store's progress record contributes: manual pages read from scrolls and liberated planets.
struct GameProgress {
    IdSet scrollsRead;
    /// Indexed by Planet.
    std::array<bool, 8> planetsLiberated{};

    bool isLiberated(Planet planet) const { return planetsLiberated[static_cast<std::size_t>(planet)]; }
};

/// Casts a lamp's light beams into the room; the engine owns beam tracing and supplies it.
using LampBeamCaster = void (*)(RoomState& room, ItemInPlay& lamp);

struct RoomEntryInputs {
    const RoomDefinition* room = nullptr;
    /// Definition ids of this room's pickups already taken; null for none.
    const IdSet* pickupsCollected = nullptr;
    const GameProgress* progress = nullptr;
    RoomEntrySettings settings;
    /// Only a new game turns "player" definitions into characters.
    bool isNewGame = false;
    /// The planet of the room the character came from; none at the start of a game.
    std::optional<std::string> previousPlanet;
    /// Run for every lamp once the room exists; without one lamps start with no beams.
    LampBeamCaster castLampBeams = nullptr;
};

/// Builds the room in play, its spatial index built and its free items settled on their supports.
std::shared_ptr<RoomState> enterRoom(const RoomEntryInputs& inputs);

/// What itemsFromDefinition needs besides the definition itself.
struct ItemFactoryContext {
    const RoomDefinition* room = nullptr;
    /// Needed for doors and floors; made from `room` when null.
    const DoorsWallsFloors* doorsWallsFloors = nullptr;
    const IdSet* pickupsCollected = nullptr;
    const GameProgress* progress = nullptr;
    RoomEntrySettings settings;
};

/// The items one definition makes, in order: none for a collected pickup, a read manual scroll or the crown
/// of a planet not yet liberated; several for doors, split disappearing blocks and teleporters (with their
/// help text emitter). Item ids are the definition id plus `idSuffix`.
std::vector<std::unique_ptr<ItemInPlay>> itemsFromDefinition(const ItemDefinition& definition,
                                                             const ItemFactoryContext& context,
                                                             const std::string& idSuffix = "");
/// itemsFromDefinition, adding the items to the end of `items`.
void appendItemsFromDefinition(std::vector<std::unique_ptr<ItemInPlay>>& items, const ItemDefinition& definition,
                               const ItemFactoryContext& context, const std::string& idSuffix = "");

/// Puts the item into the room (in place of one with the same id, which leaves the index), moved to
/// `atPosition` when given, stamped with the room's next progression and indexed unless it is a timer.
ItemInPlay& addItemToRoom(RoomState& room, std::unique_ptr<ItemInPlay> item,
                          const std::optional<Xyz>& atPosition = std::nullopt);

/// Takes the item out of the room: it stops standing, its standers stop standing on it, it leaves the index.
/// The item stays alive in `room.departedItems` until the tick releases it.
void removeItemFromRoom(RoomState& room, ItemInPlay& item);
/// As removeItemFromRoom, but hands the item over instead of parking it (picking up into the bag). Null when
/// the item is not in the room.
std::unique_ptr<ItemInPlay> takeItemFromRoom(RoomState& room, ItemInPlay& item);

} // namespace tw
