// collectPickup: once per pickup of the room's definition, the gift by `config.gives`, its floating text,
// the pickup marked collected and the game saved. The pickup vanishes through its own `disappearing` rule.
#include "engine/pickups/collect_pickup.h"

#include "engine/pickups/floating_text.h"
#include "engine/pickups/pickup_families.h"
#include "engine/simulation.h"

namespace tw {

namespace {

bool alreadyCollected(const GameState& gameState, const RoomState& room, const ItemInPlay& pickup) {
    const auto found = gameState.pickupsCollected.find(room.id);
    return found != gameState.pickupsCollected.end() && found->second.contains(pickup.id);
}

/// Only pickups of the room's definition stay collected; emitted ones come again with the next emission.
void markCollected(Simulation& sim, const RoomState& room, const ItemInPlay& pickup) {
    if (pickup.jsonItemId && room.roomJson && room.roomJson->findItem(*pickup.jsonItemId)) {
        sim.gameState.pickupsCollected[room.id].insert(pickup.id);
    }
    sim.events.saveGame();
}

} // namespace

void collectPickup(const Touch& touch) {
    Simulation& sim = touch.sim;
    RoomState& room = touch.room;
    ItemInPlay& character = touch.movingItem;
    const ItemInPlay& pickup = touch.touchedItem;
    const PickupConfig* config = configAs<PickupConfig>(pickup);
    if (!config || alreadyCollected(sim.gameState, room, pickup)) {
        return;
    }
    switch (config->gives) {
    case PickupGives::scroll:
        readScroll(sim, pickup);
        break;
    case PickupGives::crown:
        addPickupFloatingText(room, pickup, collectCrown(sim, pickup));
        break;
    case PickupGives::reincarnation:
        markCollected(sim, room, pickup);
        eatReincarnationFish(sim, room, pickup, character);
        return;
    default: {
        const auto lines = giveAbility(config->gives, character);
        if (!lines) {
            return;
        }
        addPickupFloatingText(room, pickup, *lines);
        break;
    }
    }
    markCollected(sim, room, pickup);
}

} // namespace tw
