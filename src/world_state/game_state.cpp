// Accessors of the game state.
#include "world_state/game_state.h"

#include <map>

namespace tw {

// Makes an independent copy of a game state and finds the item or record that stands for a
// character. The lookups build on each other: currentPlayable asks playableItem, which takes the
// character's room and searches its items by id, and characterState falls back to the joined item
// when the character has no item of its own. They return raw pointers into rooms owned by
// characterRooms, so a result must not outlive its room.
std::unique_ptr<GameState> copyGameState(const GameState& gameState, bool withSpatialIndexes) {
    auto copy = std::make_unique<GameState>();
    std::map<const RoomState*, std::shared_ptr<RoomState>> copied;
    for (std::size_t i = 0; i < gameState.characterRooms.size(); ++i) {
        if (const RoomState* room = gameState.characterRooms[i].get()) {
            // The first sight of a room makes a null entry here, which is then filled. If slots 0
            // and 1 hold the same room, the second finds that copy and shares it.
            auto& shared = copied[room];
            if (!shared) {
                shared = copyRoomState(*room, withSpatialIndexes);
            }
            copy->characterRooms[i] = shared;
        }
    }
    // inputStateTracker, cameraTransition and freeCharacters are not copied and keep their
    // defaults, so the copy has a null tracker.
    copy->currentCharacterName = gameState.currentCharacterName;
    copy->previousPlayable = gameState.previousPlayable;
    copy->entryState = gameState.entryState;
    copy->pickupsCollected = gameState.pickupsCollected;
    copy->gameTime = gameState.gameTime;
    copy->targetCameraAngle = gameState.targetCameraAngle;
    return copy;
}

ItemType characterItemType(CharacterName name) {
    switch (name) {
    case CharacterName::tibbit:
        return ItemType::tibbit;
    case CharacterName::wendle:
        return ItemType::wendle;
    case CharacterName::tibbitWendle:
        return ItemType::tibbitWendle;
    }
    return ItemType::tibbit;
}

std::optional<CharacterName> characterNameOfType(ItemType type) {
    switch (type) {
    case ItemType::tibbit:
        return CharacterName::tibbit;
    case ItemType::wendle:
        return CharacterName::wendle;
    case ItemType::tibbitWendle:
        return CharacterName::tibbitWendle;
    default:
        return std::nullopt;
    }
}

EntrySnapshot entrySnapshotOf(const ItemInPlay& character) {
    const PlayableFields* playable = playableFields(character);
    EntrySnapshot snapshot;
    snapshot.box = character.state.box;
    snapshot.vels = character.state.vels;
    // Without playable fields the snapshot still has the box and velocities; the rest stays at the
    // defaults, such as idle.
    if (playable) {
        snapshot.facing = playable->facing;
        snapshot.autoWalk = playable->autoWalk;
        snapshot.action = playable->action;
        snapshot.teleporting = playable->teleporting;
        snapshot.jumped = playable->jumped;
        snapshot.jumpStartZ = playable->jumpStartZ;
        snapshot.visualFacingVector = playable->visualFacingVector;
    }
    return snapshot;
}

RoomState* currentRoom(const GameState& gameState) {
    return gameState.roomOf(gameState.currentCharacterName).get();
}

ItemInPlay* playableItem(const GameState& gameState, CharacterName name) {
    const auto& room = gameState.roomOf(name);
    return room ? room->items.find(enumName(name)) : nullptr;
}

ItemInPlay* currentPlayable(const GameState& gameState) {
    return playableItem(gameState, gameState.currentCharacterName);
}

CharacterFields* characterState(const GameState& gameState, CharacterName name) {
    // A character's own item takes precedence over its record in the joined item.
    if (ItemInPlay* own = playableItem(gameState, name)) {
        if (name == CharacterName::tibbit) {
            return tibbitState(*own);
        }
        if (name == CharacterName::wendle) {
            return wendleState(*own);
        }
        // The joined item holds two records, so asking for "tibbitWendle" gives null even when it
        // is in play.
        return nullptr;
    }
    ItemInPlay* joined = playableItem(gameState, CharacterName::tibbitWendle);
    if (!joined) {
        return nullptr;
    }
    if (name == CharacterName::tibbit) {
        return tibbitState(*joined);
    }
    if (name == CharacterName::wendle) {
        return wendleState(*joined);
    }
    return nullptr;
}

} // namespace tw
