// Restoring characters from their entry snapshots, with the lives arithmetic that shares the last lives.
#include "engine/lives.h"

#include "campaign/room_entry.h"
#include "campaign/standing.h"
#include "engine/room_building.h"
#include "engine/simulation.h"

namespace tw {

namespace {

CharacterName otherCharacter(CharacterName name) {
    return name == CharacterName::tibbit ? CharacterName::wendle : CharacterName::tibbit;
}

Count* livesOf(ItemInPlay& playable) {
    if (TibbitFields* tibbit = tibbitState(playable)) {
        return &tibbit->lives;
    }
    if (WendleFields* wendle = wendleState(playable)) {
        return &wendle->lives;
    }
    return nullptr;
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
    fields.facing = snapshot.facing;
    fields.autoWalk = snapshot.autoWalk;
    fields.action = snapshot.action;
    fields.teleporting = snapshot.teleporting;
    fields.jumped = snapshot.jumped;
    fields.jumpStartZ = snapshot.jumpStartZ;
    fields.visualFacingVector = snapshot.visualFacingVector;
}

void dropCarriedItem(RoomState& room, ItemInPlay& playable) {
    WendleFields* wendle = wendleState(playable);
    if (wendle && wendle->carrying) {
        addItemToRoom(room, std::make_unique<ItemInPlay>(wendle->carrying.release()), playable.state.box.position());
    }
}

void restoreSeparate(Simulation& sim, ItemInPlay& playable, double delta) {
    GameState& gameState = sim.gameState;
    const CharacterName name = *characterNameOfType(playable.type);
    std::shared_ptr<RoomState> room = gameState.roomOf(name);
    dropCarriedItem(*room, playable);
    stopStanding(playable, *room);
    playable.state.free->previousStandingOnItemId.reset();
    playable.state.free->standingOnUntilRoomTime = neverTime;
    if (delta != 0) {
        if (TibbitFields* tibbit = tibbitState(playable)) {
            tibbit->lastDiedAt = tibbit->gameTime;
        } else if (WendleFields* wendle = wendleState(playable)) {
            wendle->lastDiedAt = wendle->gameTime;
        }
    }
    ItemInPlay* other = playableItem(gameState, otherCharacter(name));
    addLives(*livesOf(playable), other ? livesOf(*other) : nullptr, delta);
    if (*livesOf(playable) == 0) {
        removeItemFromRoom(*room, playable);
        gameState.roomOf(name).reset();
        if (other) {
            gameState.currentCharacterName = otherCharacter(name);
        }
        return;
    }
    if (const auto& snapshot = gameState.entryOf(name)) {
        applySnapshot(playable, *snapshot);
    }
    auto character = takeItemFromRoom(*room, playable);
    if (other && gameState.roomOf(otherCharacter(name)) == room) {
        addCharacterToRoom(sim, *room, std::move(character));
        return;
    }
    auto fresh = buildRoomInPlay(sim, *room->roomJson, std::nullopt);
    addCharacterToRoom(sim, *fresh, std::move(character));
    gameState.roomOf(name) = std::move(fresh);
}

void restoreJoined(Simulation& sim, ItemInPlay& joined, double delta) {
    GameState& gameState = sim.gameState;
    std::shared_ptr<RoomState> room = gameState.roomOf(CharacterName::tibbitWendle);
    auto& state = std::get<TibbitWendleState>(joined.state.typeState);
    addLives(state.tibbit.lives, &state.wendle.lives, delta);
    addLives(state.wendle.lives, &state.tibbit.lives, delta);
    if (delta != 0) {
        state.tibbit.lastDiedAt = state.tibbit.gameTime;
        state.wendle.lastDiedAt = state.wendle.gameTime;
    }
    dropCarriedItem(*room, joined);
    stopStanding(joined, *room);
    if (state.tibbit.lives == 0 && state.wendle.lives == 0) {
        removeItemFromRoom(*room, joined);
        gameState.characterRooms = {};
        return;
    }
    const auto& snapshot = gameState.entryOf(CharacterName::tibbitWendle);
    if (snapshot) {
        applySnapshot(joined, *snapshot);
    }
    auto character = takeItemFromRoom(*room, joined);
    auto fresh = buildRoomInPlay(sim, *room->roomJson, std::nullopt);
    addCharacterToRoom(sim, *fresh, std::move(character));
    gameState.roomOf(CharacterName::tibbitWendle) = std::move(fresh);
}

void restorePlayable(Simulation& sim, ItemInPlay& playable, double delta) {
    if (playable.type == ItemType::tibbitWendle) {
        restoreJoined(sim, playable, delta);
    } else {
        restoreSeparate(sim, playable, delta);
    }
    GameState& gameState = sim.gameState;
    if (!gameState.roomOf(gameState.currentCharacterName)) {
        sim.dispatch("gameInPlay/lostAllLives", nullptr);
        return;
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
