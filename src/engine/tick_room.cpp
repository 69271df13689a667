// One sub-step: clocks advance, expired items go, every item ticks in class order, then whole-room passes
// settle standing, snap and round positions and hand support movement to standers.
#include "engine/tick_room.h"

#include "campaign/room_entry.h"
#include "campaign/type_predicates.h"
#include "engine/item_behaviours.h"
#include "engine/latent_movement.h"
#include "engine/particles.h"
#include "engine/resting_items.h"
#include "engine/simulation.h"
#include "engine/standing_maintenance.h"
#include "engine/tick_item.h"
#include "support/error_chain.h"

#include <iostream>

namespace tw {

int tickClass(const ItemInPlay& item) {
    switch (item.type) {
    case ItemType::lift:
        return -4;
    case ItemType::tibbit:
    case ItemType::wendle:
        return -3;
    case ItemType::monster:
        return -2;
    case ItemType::block:
    case ItemType::deadlyBlock:
    case ItemType::wall:
    case ItemType::floor:
        return 1;
    default:
        return 0;
    }
}

namespace {

void advanceClocks(GameState& gameState, RoomState& room, double deltaMS) {
    gameState.gameTime += deltaMS;
    room.roomTime += deltaMS;
    const CharacterName current = gameState.currentCharacterName;
    if (current == CharacterName::tibbitWendle) {
        if (ItemInPlay* joined = playableItem(gameState, current)) {
            tibbitState(*joined)->gameTime += deltaMS;
            wendleState(*joined)->gameTime += deltaMS;
        }
        return;
    }
    if (ItemInPlay* tibbit = playableItem(gameState, CharacterName::tibbit);
        tibbit && gameState.roomOf(CharacterName::tibbit).get() == &room) {
        tibbitState(*tibbit)->gameTime += deltaMS;
    }
    if (ItemInPlay* wendle = playableItem(gameState, CharacterName::wendle);
        wendle && gameState.roomOf(CharacterName::wendle).get() == &room) {
        wendleState(*wendle)->gameTime += deltaMS;
    }
}

void removeExpiredItems(Simulation& sim, RoomState& room) {
    auto& expired = sim.scratch.expired;
    expired.clear();
    for (const auto& owned : room.items) {
        if (owned->state.expires && *owned->state.expires < room.roomTime) {
            expired.push_back(owned.get());
        }
    }
    for (ItemInPlay* item : expired) {
        if (!isInRoom(room, *item)) {
            continue;
        }
        if (isCharacter(*item) && touchRules().loseLife) {
            touchRules().loseLife(sim, *item);
        } else {
            removeItemFromRoom(room, *item);
        }
    }
}

} // namespace

void tickRoom(Simulation& sim, double deltaMS) {
    GameState& gameState = sim.gameState;
    // Held for the whole sub-step: a room change may drop the game state's reference to this room.
    const std::shared_ptr<RoomState> roomHolder = gameState.roomOf(gameState.currentCharacterName);
    if (!roomHolder) {
        return;
    }
    RoomState& room = *roomHolder;
    releaseDepartedItems(room);
    const std::int64_t progressionBefore = room.progression;
    advanceClocks(gameState, room, deltaMS);

    auto& boxesBefore = sim.scratch.boxesBefore;
    boxesBefore.clear();
    for (const auto& owned : room.items) {
        boxesBefore.emplace_back(owned.get(), owned->state.box);
    }

    removeExpiredItems(sim, room);

    // One pass per class keeps room order within a class, like a stable sort, without its scratch buffer.
    auto& order = sim.scratch.tickOrder;
    order.clear();
    for (int tickClassValue : {-4, -3, -2, 0, 1}) {
        for (const auto& owned : room.items) {
            if (tickClass(*owned) == tickClassValue) {
                order.push_back(owned.get());
            }
        }
    }

    for (ItemInPlay* item : order) {
        if (!gameState.roomOf(gameState.currentCharacterName)) {
            break;
        }
        // Checking the cheap condition first spares most items the lookup by id.
        if (!hasTickWork(*item) || !isInRoom(room, *item)) {
            continue;
        }
        try {
            tickItem(sim, room, *item, deltaMS);
        } catch (const std::exception& error) {
            std::clog << "error caught while ticking item \"" << item->id << "\": " << error.what() << '\n';
            throwWithCause("error caught while ticking item \"" + item->id + "\"");
        }
    }

    emitCharacterParticles(sim, room, deltaMS);
    refreshStandingRelations(sim, room);
    snapItemBoxes(room, progressionBefore);
    passSupportMovementOn(sim, room, deltaMS, progressionBefore);
    roundRestingItems(room);
}

} // namespace tw
