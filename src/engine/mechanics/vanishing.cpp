// The vanishing rule and the bubbles of a vanished item: one puff per block, each lasting a little more or
// less than 720 ms so that a row of blocks does not pop all at once.
#include "engine/mechanics/vanishing.h"

#include "engine/box_geometry.h"
#include "engine/characters/character_input.h"
#include "engine/characters/jumping.h"
#include "engine/characters/walking.h"
#include "engine/mechanics/run_time_items.h"
#include "engine/simulation.h"
#include "engine/state_delta.h"
#include "world_state/hashes.h"
#include "world_state/room_entry.h"
#include "world_state/standing.h"
#include "world_state/type_predicates.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace tw {

namespace {

constexpr double bubblesLifeMs = 720;

/// How many blocks the item fills along each axis: its `times`, for walls their extent, else one.
Times sizeInBlocks(const ItemInPlay& item) {
    if (item.type == ItemType::wall) {
        const Box& box = item.state.box;
        return {std::max(1.0, std::round(box.xd / blockSize.x)), std::max(1.0, std::round(box.yd / blockSize.y)), 1};
    }
    const auto* config = std::get_if<ItemConfig>(&item.config);
    if (!config) {
        return {};
    }
    return std::visit(
        [](const auto& typed) -> Times {
            if constexpr (requires { typed.times.x; }) {
                return typed.times;
            } else {
                return {};
            }
        },
        *config);
}

BubblesWas bubblesWas(const ItemInPlay& item) {
    switch (item.type) {
    case ItemType::pickup:
        return {BubblesWasType::pickup, configAs<PickupConfig>(item)->gives};
    case ItemType::hushPuppy:
        return {BubblesWasType::hushPuppy, std::nullopt};
    case ItemType::firedDoughnut:
        return {BubblesWasType::firedDoughnut, std::nullopt};
    default:
        return {BubblesWasType::disappearing, std::nullopt};
    }
}

bool admits(const Disappearing& rule, ItemType type) {
    return !rule.byType || std::find(rule.byType->begin(), rule.byType->end(), type) != rule.byType->end();
}

/// The mover stands on the item, or is coming down onto it (the move would land it there).
bool standsOrLandsOn(const Touch& touch) {
    const ItemInPlay& mover = touch.movingItem;
    const ItemInPlay& item = touch.touchedItem;
    if (!mover.state.free) {
        return false;
    }
    if (mover.state.free->standingOn.refersTo(item)) {
        return true;
    }
    return touch.movementVector.z < 0 && separationVector(mover.state.box, item.state.box).z > 0;
}

/// A character landing on a vanishing item stands on it for this instant and walks and jumps from it, so a
/// jump pressed as it lands is not lost with the floor under it.
void standAndActFrom(const Touch& touch) {
    ItemInPlay& character = touch.movingItem;
    stopStanding(character, touch.room);
    startStanding(character, touch.touchedItem);
    const ItemTick tick{character, touch.room, touch.sim, touch.deltaMS};
    MechanicResults results;
    walkingBehaviour(tick, results);
    if (isControlled(touch.sim.gameState, character)) {
        jumpBehaviour(tick, results);
    }
    applyVelocities(character, results);
    applyStateDelta(character, results.stateDelta);
}

} // namespace

void vanish(RoomState& room, ItemInPlay& item) {
    if (!isInRoom(room, item)) {
        return;
    }
    const Times blocks = sizeInBlocks(item);
    const Box box = item.state.box;
    ItemDefinition definition =
        runTimeDefinition({}, ItemType::bubbles, BubblesConfig{BubblesStyle::white, bubblesWas(item)});
    const std::string id = item.id;
    removeItemFromRoom(room, item);
    for (int i = 0; i < blocks.x; ++i) {
        for (int j = 0; j < blocks.y; ++j) {
            for (int k = 0; k < blocks.z; ++k) {
                definition.id = id + "/" + std::to_string(i) + "," + std::to_string(j) + "," + std::to_string(k);
                const std::string& bubblesId = definition.id;
                auto bubbles = itemFromRunTimeDefinition(room, definition);
                assert(bubbles && "the definition loader made no bubbles item");
                centreBoxOn(*bubbles, {box.x + (i + 0.5) * box.xd / blocks.x, box.y + (j + 0.5) * box.yd / blocks.y,
                                       box.z + (k + 0.5) * box.zd / blocks.z});
                bubbles->state.expires = room.roomTime + bubblesLifeMs * (0.75 + 0.5 * textHash(bubblesId));
                addItemToRoom(room, std::move(bubbles));
            }
        }
    }
}

void vanishOnTouch(const Touch& touch) {
    ItemInPlay& mover = touch.movingItem;
    ItemInPlay& item = touch.touchedItem;
    if (!isInRoom(touch.room, item) || !isInRoom(touch.room, mover) || !item.state.disappearing) {
        return;
    }
    if (item.type == ItemType::firedDoughnut &&
        (mover.type == ItemType::tibbit || mover.type == ItemType::tibbitWendle ||
         mover.type == ItemType::firedDoughnut)) {
        return;
    }
    const Disappearing& rule = *item.state.disappearing;
    if (!admits(rule, mover.type)) {
        return;
    }
    const bool standing = standsOrLandsOn(touch);
    if (rule.on == DisappearOn::stand && !standing) {
        return;
    }
    if (standing && isCharacter(mover) && touch.movementVector.z < 0) {
        standAndActFrom(touch);
    }
    vanish(touch.room, item);
}

void vanishHushPuppies(RoomState& room) {
    for (ItemInPlay* item : room.items.snapshot()) {
        if (item->type == ItemType::hushPuppy) {
            vanish(room, *item);
        }
    }
}

void vanishNow(Simulation&, RoomState& room, ItemInPlay& item) {
    vanish(room, item);
}

} // namespace tw
