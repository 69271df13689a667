// The game state: which character is controlled, the rooms the characters are in, their entry snapshots and
// the progress kept between rooms.
#pragma once

#include "campaign/definition_enums.h"
#include "campaign/geometry.h"
#include "world_state/id_set.h"
#include "world_state/item_state.h"
#include "world_state/room_state.h"

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace tw {

/// The input facade of the engine; the game state only holds it for the behaviours that read input.
class InputStateTracker;

enum class CharacterName { tibbit, wendle, tibbitWendle };
inline constexpr std::array<CharacterName, 3> allCharacterNames{CharacterName::tibbit, CharacterName::wendle,
                                                                CharacterName::tibbitWendle};
template <> struct EnumNames<CharacterName> {
    static constexpr std::array<std::string_view, 3> names{"tibbit", "wendle", "tibbitWendle"};
};
/// The character's item type, which is also its item id.
ItemType characterItemType(CharacterName name);
std::optional<CharacterName> characterNameOfType(ItemType type);

/// A character's state as it entered its current room; losing a life returns it there.
struct EntrySnapshot {
    Box box;
    Xyz facing;
    bool autoWalk = false;
    CharacterAction action = CharacterAction::idle;
    std::optional<Teleporting> teleporting;
    Vels vels;
    bool jumped = false;
    double jumpStartZ = 0;
    Xyz visualFacingVector;
};

struct CameraTransition {
    Xy fromAngle;
    /// Radians.
    double arc = 0;
    /// 0 to 1.
    double progress = 0;
    double durationMs = 0;
    double startSlope = 0;
};

struct GameState {
    InputStateTracker* inputStateTracker = nullptr;
    CharacterName currentCharacterName = CharacterName::tibbit;
    /// Indexed by CharacterName. When both separate characters are in one room both point at the same
    /// RoomState; while joined only tibbitWendle has one; a character out of lives has none.
    std::array<std::shared_ptr<RoomState>, 3> characterRooms;
    /// The separate character that was controlled when the two joined.
    std::optional<CharacterName> previousPlayable;
    std::array<std::optional<EntrySnapshot>, 3> entryState;
    /// Room id to the definition ids of the pickups taken there.
    std::map<std::string, IdSet, std::less<>> pickupsCollected;
    double gameTime = 0;
    /// A unit (cos, sin), always a multiple of a quarter turn.
    Xy targetCameraAngle{1, 0};
    std::optional<CameraTransition> cameraTransition;
    std::array<bool, 3> freeCharacters{};

    std::shared_ptr<RoomState>& roomOf(CharacterName name) { return characterRooms[static_cast<std::size_t>(name)]; }
    const std::shared_ptr<RoomState>& roomOf(CharacterName name) const {
        return characterRooms[static_cast<std::size_t>(name)];
    }
    std::optional<EntrySnapshot>& entryOf(CharacterName name) { return entryState[static_cast<std::size_t>(name)]; }
};

/// A game state of its own with the saved members: the rooms the characters are in, with copies of their items
/// (a room two characters share stays one room in the copy), and the rest of what a save holds. Copying items
/// costs a few microseconds for a busy room where writing its JSON costs a millisecond, which is why a save
/// copies first. The rooms get spatial indexes only `withSpatialIndexes` (see copyRoomState).
std::unique_ptr<GameState> copyGameState(const GameState& gameState, bool withSpatialIndexes);

/// The snapshot of a character item's state now.
EntrySnapshot entrySnapshotOf(const ItemInPlay& character);

/// The room of the controlled character, or null.
RoomState* currentRoom(const GameState& gameState);
/// The item with the character's id in that character's room, or null.
ItemInPlay* playableItem(const GameState& gameState, CharacterName name);
ItemInPlay* currentPlayable(const GameState& gameState);
/// The fields of "tibbit" or "wendle" (not "tibbitWendle") wherever it is: its own item, or its record inside
/// "tibbitWendle"; null when it is in no room. tibbitState / wendleState of item_in_play.h give the full records.
CharacterFields* characterState(const GameState& gameState, CharacterName name);

} // namespace tw
