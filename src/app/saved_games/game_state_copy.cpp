// Copying the rooms in play item by item, without their derived indexes.
#include "app/saved_games/game_state_copy.h"

#include <cassert>
#include <map>

namespace tw::app {

namespace {

// Builds an empty room from the definition and lays the live values over it. `roomJson` must be
// set, as it is dereferenced. A new saved member of `RoomState` has to be copied here too, or the
// save gets the value of a fresh room.
std::shared_ptr<RoomState> copyRoom(const RoomState& room) {
    assert(room.roomJson && "rooms in play are made from their definition");
    auto copy = emptyRoomFrom(*room.roomJson);
    copy->roomTime = room.roomTime;
    copy->progression = room.progression;
    copy->items = RoomItems::copyOf(room.items);
    return copy;
}

} // namespace

std::unique_ptr<GameState> copySavedMembers(const GameState& gameState) {
    auto copy = std::make_unique<GameState>();
    // Keyed by the address of the room in play: the first character in a room makes its copy, and
    // a second one there finds that copy. A character without a room is passed over.
    std::map<const RoomState*, std::shared_ptr<RoomState>> copied;
    for (std::size_t i = 0; i < gameState.characterRooms.size(); ++i) {
        if (const RoomState* room = gameState.characterRooms[i].get()) {
            auto& shared = copied[room];
            if (!shared) {
                shared = copyRoom(*room);
            }
            copy->characterRooms[i] = shared;
        }
    }
    copy->currentCharacterName = gameState.currentCharacterName;
    copy->previousPlayable = gameState.previousPlayable;
    copy->entryState = gameState.entryState;
    copy->pickupsCollected = gameState.pickupsCollected;
    copy->gameTime = gameState.gameTime;
    copy->targetCameraAngle = gameState.targetCameraAngle;
    return copy;
}

} // namespace tw::app
