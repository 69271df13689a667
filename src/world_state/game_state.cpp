// Accessors of the game state.
#include "world_state/game_state.h"

#include <algorithm>

namespace tw {

std::shared_ptr<GameState> copyGameState(const GameState& gameState) {
    auto copy = std::make_shared<GameState>(gameState);
    copy->inputStateTracker = nullptr;
    for (std::size_t i = 0; i < copy->characterRooms.size(); ++i) {
        const auto& original = gameState.characterRooms[i];
        if (!original) {
            continue;
        }
        const auto shared = std::find(gameState.characterRooms.begin(), gameState.characterRooms.begin() + i, original);
        copy->characterRooms[i] = shared != gameState.characterRooms.begin() + i
                                      ? copy->characterRooms[shared - gameState.characterRooms.begin()]
                                      : copyRoomState(*original);
    }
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
    if (ItemInPlay* own = playableItem(gameState, name)) {
        if (name == CharacterName::tibbit) {
            return tibbitState(*own);
        }
        if (name == CharacterName::wendle) {
            return wendleState(*own);
        }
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
