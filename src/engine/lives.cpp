// Restoring characters from their entry snapshots, with the lives arithmetic that shares the last lives, and
// the rebuilding of the room they died in.
#include "engine/lives.h"

#include "engine/characters/combine.h"
#include "engine/room_building.h"
#include "engine/simulation.h"
#include "world_state/room_entry.h"
#include "world_state/standing.h"

namespace tw {

namespace {

using Characters = std::vector<std::unique_ptr<ItemInPlay>>;

CharacterName otherCharacter(CharacterName name) {
    return name == CharacterName::tibbit ? CharacterName::wendle : CharacterName::tibbit;
}

/// The record of a separate character.
CharacterFields* ownRecord(ItemInPlay& playable) {
    if (TibbitFields* tibbit = tibbitState(playable)) {
        return tibbit;
    }
    return wendleState(playable);
}

/// Adds to the lives; the last life lost borrows from the other character when it has two or more.
void addLives(Count& lives, Count* otherLives, double delta) {
    lives += delta;
    if (lives == 0 && otherLives && *otherLives >= 2) {
        lives = 1;
        *otherLives -= *otherLives > 2 ? 2 : 1;
    }
}

void applySnapshot(ItemInPlay& playable, const EntrySnapshot& snapshot) {
    PlayableFields& fields = *playableFields(playable);
    playable.state.box = snapshot.box;
    playable.state.vels = snapshot.vels;
    playable.state.expires.reset();
    playable.state.free->standingOn.reset();
    fields.facing = snapshot.facing;
    fields.autoWalk = snapshot.autoWalk;
    fields.action = snapshot.action;
    fields.teleporting = snapshot.teleporting;
    fields.jumped = snapshot.jumped;
    fields.jumpStartZ = snapshot.jumpStartZ;
    fields.visualFacingVector = snapshot.visualFacingVector;
}

void applySnapshotIfAny(ItemInPlay& playable, const std::optional<EntrySnapshot>& snapshot) {
    if (snapshot) {
        applySnapshot(playable, *snapshot);
    }
}

/// The carried item stays in the room where the character was; the character lets go of its support.
void letGo(RoomState& room, ItemInPlay& playable) {
    WendleFields* wendle = wendleState(playable);
    if (wendle && wendle->carrying) {
        addItemToRoom(room, std::make_unique<ItemInPlay>(wendle->carrying.release()), playable.state.box.position());
    }
    stopStanding(playable, room);
    playable.state.free->previousStandingOn.reset();
    playable.state.free->standingOnUntilRoomTime = neverTime;
}

Characters charactersOf(std::unique_ptr<ItemInPlay> first, std::unique_ptr<ItemInPlay> second = nullptr) {
    Characters characters;
    characters.push_back(std::move(first));
    if (second) {
        characters.push_back(std::move(second));
    }
    return characters;
}

/// The joined character alone in a fresh copy of the room, in control.
void continueJoined(Simulation& sim, const RoomState& room, std::unique_ptr<ItemInPlay> joined) {
    GameState& gameState = sim.gameState;
    auto fresh = rebuildRoomAround(sim, room, charactersOf(std::move(joined)));
    gameState.characterRooms = {};
    gameState.roomOf(CharacterName::tibbitWendle) = std::move(fresh);
    gameState.currentCharacterName = CharacterName::tibbitWendle;
}

void restoreSeparate(Simulation& sim, ItemInPlay& playable, double delta) {
    GameState& gameState = sim.gameState;
    const CharacterName name = *characterNameOfType(playable.type);
    const CharacterName otherName = otherCharacter(name);
    const std::shared_ptr<RoomState> room = gameState.roomOf(name);
    letGo(*room, playable);
    CharacterFields& record = *ownRecord(playable);
    if (delta != 0) {
        record.lastDiedAt = record.gameTime;
    }
    ItemInPlay* other = playableItem(gameState, otherName);
    addLives(record.lives, other ? &ownRecord(*other)->lives : nullptr, delta);
    if (record.lives == 0) {
        removeItemFromRoom(*room, playable);
        gameState.roomOf(name).reset();
        if (other) {
            gameState.currentCharacterName = otherName;
        }
        return;
    }
    applySnapshotIfAny(playable, gameState.entryOf(name));
    if (!other || gameState.roomOf(otherName) != room) {
        gameState.roomOf(name) = rebuildRoomAround(sim, *room, charactersOf(takeItemFromRoom(*room, playable)));
        return;
    }
    const auto& joinedEntry = gameState.entryOf(CharacterName::tibbitWendle);
    if (!joinedEntry) {
        addCharacterToRoom(sim, *room, takeItemFromRoom(*room, playable));
        return;
    }
    // They came in joined and split up here: they start the room again as they came in.
    const bool isTibbit = name == CharacterName::tibbit;
    const CharacterName previous =
        gameState.currentCharacterName == CharacterName::tibbitWendle ? name : gameState.currentCharacterName;
    auto joined = combinePlayables(isTibbit ? playable : *other, isTibbit ? *other : playable, previous);
    applySnapshot(*joined, *joinedEntry);
    // Removed rather than taken: the tick may still hold them in its list of expired items.
    removeItemFromRoom(*room, playable);
    removeItemFromRoom(*room, *other);
    gameState.previousPlayable = previous;
    continueJoined(sim, *room, std::move(joined));
}

/// The snapshot's place and motion, keeping the joined character's own size.
void applySnapshotToJoined(ItemInPlay& joined, const EntrySnapshot& snapshot) {
    const Xyz size = joined.state.box.size();
    applySnapshot(joined, snapshot);
    joined.state.box = boxAt(snapshot.box.position(), size);
}

void restoreJoined(Simulation& sim, ItemInPlay& joined, double delta) {
    GameState& gameState = sim.gameState;
    const std::shared_ptr<RoomState> room = gameState.roomOf(CharacterName::tibbitWendle);
    auto& state = std::get<TibbitWendleState>(joined.state.typeState);
    addLives(state.tibbit.lives, &state.wendle.lives, delta);
    addLives(state.wendle.lives, &state.tibbit.lives, delta);
    if (delta != 0) {
        state.tibbit.lastDiedAt = state.tibbit.gameTime;
        state.wendle.lastDiedAt = state.wendle.gameTime;
    }
    if (state.tibbit.lives == 0 && state.wendle.lives == 0) {
        removeItemFromRoom(*room, joined);
        gameState.characterRooms = {};
        return;
    }
    letGo(*room, joined);
    const std::optional<EntrySnapshot> joinedEntry = gameState.entryOf(CharacterName::tibbitWendle);

    if ((state.tibbit.lives == 0) != (state.wendle.lives == 0)) {
        // One of them is out of lives: the survivor carries on alone, from where the two came in.
        const CharacterName survivorName = state.tibbit.lives == 0 ? CharacterName::wendle : CharacterName::tibbit;
        applySnapshotIfAny(joined, joinedEntry);
        auto halves = separatePlayables(joined);
        removeItemFromRoom(*room, joined);
        auto survivor = std::move(survivorName == CharacterName::tibbit ? halves.first : halves.second);
        if (!joinedEntry) {
            applySnapshotIfAny(*survivor, gameState.entryOf(survivorName));
        }
        ItemInPlay& survivorItem = *survivor;
        auto fresh = rebuildRoomAround(sim, *room, charactersOf(std::move(survivor)));
        gameState.characterRooms = {};
        gameState.roomOf(survivorName) = std::move(fresh);
        gameState.currentCharacterName = survivorName;
        gameState.previousPlayable.reset();
        gameState.entryState = {};
        gameState.entryOf(survivorName) = entrySnapshotOf(survivorItem);
        return;
    }

    if (joinedEntry) {
        applySnapshot(joined, *joinedEntry);
        continueJoined(sim, *room, takeItemFromRoom(*room, joined));
        return;
    }
    // They joined inside this room: each half goes back to where it came in.
    auto [tibbit, wendle] = separatePlayables(joined);
    removeItemFromRoom(*room, joined);
    applySnapshotIfAny(*tibbit, gameState.entryOf(CharacterName::tibbit));
    applySnapshotIfAny(*wendle, gameState.entryOf(CharacterName::wendle));
    const CharacterName previous = gameState.previousPlayable.value_or(CharacterName::tibbit);
    if (boxesOverlap(tibbit->state.box, wendle->state.box)) {
        auto rejoined = combinePlayables(*tibbit, *wendle, previous);
        if (const auto& wendleEntry = gameState.entryOf(CharacterName::wendle)) {
            applySnapshotToJoined(*rejoined, *wendleEntry);
        }
        ItemInPlay& rejoinedItem = *rejoined;
        continueJoined(sim, *room, std::move(rejoined));
        gameState.entryState = {};
        gameState.entryOf(CharacterName::tibbitWendle) = entrySnapshotOf(rejoinedItem);
        return;
    }
    auto fresh = rebuildRoomAround(sim, *room, charactersOf(std::move(tibbit), std::move(wendle)));
    gameState.characterRooms = {};
    gameState.roomOf(CharacterName::tibbit) = fresh;
    gameState.roomOf(CharacterName::wendle) = fresh;
    // Control goes back to whichever of the two the player had before they joined.
    gameState.currentCharacterName = previous;
    gameState.previousPlayable.reset();
}

void restorePlayable(Simulation& sim, ItemInPlay& playable, double delta) {
    if (playable.type == ItemType::tibbitWendle) {
        restoreJoined(sim, playable, delta);
    } else {
        restoreSeparate(sim, playable, delta);
    }
    GameState& gameState = sim.gameState;
    const auto& room = gameState.roomOf(gameState.currentCharacterName);
    if (!room) {
        sim.dispatch(game_event::LostAllLives{});
        return;
    }
    if (ItemInPlay* controlled = currentPlayable(gameState)) {
        if (auto& teleporting = playableFields(*controlled)->teleporting) {
            teleporting->startRoomTime = room->roomTime;
        }
    }
    sim.events.saveGame();
}

} // namespace

void loseLife(Simulation& sim, ItemInPlay& playable) {
    restorePlayable(sim, playable, -1);
}

void resetPlayable(Simulation& sim, ItemInPlay& playable) {
    restorePlayable(sim, playable, 0);
}

} // namespace tw
