// One sub-step: clocks advance, expired items go, every item ticks in class order, then whole-room passes
// settle standing, snap and round positions and hand support movement to standers.
#include "engine/tick_room.h"

#include "engine/item_behaviours.h"
#include "engine/latent_movement.h"
#include "engine/particles.h"
#include "engine/resting_items.h"
#include "engine/simulation.h"
#include "engine/standing_maintenance.h"
#include "engine/tick_item.h"
#include "support/error_chain.h"
#include "support/log.h"
#include "world_state/room_entry.h"
#include "world_state/type_predicates.h"

#include <array>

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

constexpr int tickClassCount = 5;

/// Position of the item's class in the tick order (lifts 0 ... fixed structure 4).
int tickClassRank(const ItemInPlay& item) {
    switch (tickClass(item)) {
    case -4:
        return 0;
    case -3:
        return 1;
    case -2:
        return 2;
    case 0:
        return 3;
    default:
        return 4;
    }
}

/// The items with tick work in class order, room order within a class: a counting sort in two passes over
/// the room. Items without tick work would do nothing when ticked, and most of a room is walls, floors and
/// blocks, so they are left out. Types never change, so the order holds until an item comes or goes.
const std::vector<ItemInPlay*>& tickOrder(TickScratch& scratch, const RoomState& room) {
    auto& order = scratch.tickOrder;
    if (scratch.tickOrderRevision == room.items.revision() && scratch.tickOrderRevision != 0) {
        return order;
    }
    scratch.tickOrderRevision = room.items.revision();
    std::array<std::size_t, tickClassCount + 1> start{};
    for (const auto& owned : room.items) {
        if (hasTickWork(*owned)) {
            ++start[static_cast<std::size_t>(tickClassRank(*owned)) + 1];
        }
    }
    for (std::size_t rank = 1; rank <= tickClassCount; ++rank) {
        start[rank] += start[rank - 1];
    }
    order.resize(start[tickClassCount]);
    for (const auto& owned : room.items) {
        if (hasTickWork(*owned)) {
            order[start[static_cast<std::size_t>(tickClassRank(*owned))]++] = owned.get();
        }
    }
    return order;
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

    const std::vector<ItemInPlay*>& order = tickOrder(sim.scratch, room);
    for (ItemInPlay* item : order) {
        if (!gameState.roomOf(gameState.currentCharacterName)) {
            break;
        }
        if (!isInRoom(room, *item)) {
            continue;
        }
        try {
            tickItem(sim, room, *item, deltaMS);
        } catch (const std::exception& error) {
            log::warning("error caught while ticking item \"" + item->id + "\": " + error.what());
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
