// Put down and pick up. Put down runs first and marks "carry" handled, so one press never does both.
#include "engine/characters/carrying.h"

#include "engine/characters/abilities.h"
#include "engine/characters/character_input.h"
#include "engine/move_item.h"
#include "engine/simulation.h"
#include "engine/standing_maintenance.h"
#include "engine/touch_dispatcher.h"
#include "world_state/room_entry.h"
#include "world_state/spatial_index.h"
#include "world_state/standing.h"
#include "world_state/type_predicates.h"

namespace tw {

namespace {

// Passed to markInputHandled after a put down as well as after a pick up, so a held button is
// paced the same way for both.
constexpr double carryRepeatMs = 350;

/// Portable, and not deadly unless the character has a shield.
bool mayPickUp(const ItemInPlay& character, const ItemInPlay& item) {
    return isPortable(item) && (!isDeadly(item) || hasShield(character));
}

// Searches a layer one unit thick right under the feet (for feet at z 24, from 23 to 24) and lets
// findSupport choose among the items allowed there. Failing that, it falls back on the item the
// character is still counted as standing on. Returns null when neither gives an item.
ItemInPlay* pickUpCandidate(Simulation& sim, const RoomState& room, const ItemInPlay& character) {
    const Box& box = character.state.box;
    auto& candidates = sim.scratch.candidates;
    // The scratch list is shared through the simulation and may hold entries from an earlier use.
    candidates.clear();
    room.spatialIndex.visitNeighbourhood(Box{box.x, box.y, box.z - 1, box.xd, box.yd, 1}, &character,
                                         [&](ItemInPlay& other) {
                                             if (mayPickUp(character, other)) {
                                                 candidates.push_back(&other);
                                             }
                                             return false;
                                         });
    if (ItemInPlay* found = findSupport(character, candidates)) {
        return found;
    }
    ItemInPlay* graceSupport = standingOnWithGrace(room, character);
    // This item did not come through the filter above, so it has to pass mayPickUp separately.
    return graceSupport && mayPickUp(character, *graceSupport) ? graceSupport : nullptr;
}

} // namespace

// Tests the item's box shifted up by one block. A solid item there blocks unless it is free and
// can itself be lifted, which the recursion checks up the stack. With the character at z 0, a free
// crate at z 12 and a wall at z 24, the crate fails its own test, so the character fails too;
// without the wall both pass.
bool canPutDownHere(const RoomState& room, const ItemInPlay& item) {
    const Box& box = item.state.box;
    const Box above{box.x, box.y, box.z + 12, box.xd, box.yd, box.zd};
    return !anyCollision(room.spatialIndex, above, &item, [&](const ItemInPlay& other) {
        return isSolid(other, &item) && !(isFreeItem(other) && canPutDownHere(room, other));
    });
}

std::optional<MechanicResult> putDownBehaviour(const ItemTick& tick) {
    ItemInPlay& character = tick.item;
    WendleFields* wendle = wendleState(character);
    const GameState& gameState = tick.sim.gameState;
    // Every condition is checked before the bag is emptied, so a refused put down keeps the item
    // carried and leaves the press unhandled.
    if (!wendle || !wendle->carrying || !isPressed(actionPress(gameState, character, InputAction::carry)) ||
        !character.state.free->standingOn || !canPutDownHere(tick.room, character)) {
        return std::nullopt;
    }
    // The item enters at the character's own position, so the two overlap until the move below
    // lifts the character by the item's height: over an item 12 high, from z 0 to z 12.
    ItemInPlay& putDown = addItemToRoom(tick.room, std::make_unique<ItemInPlay>(wendle->carrying.release()),
                                        character.state.box.position());
    // The old support is let go before the rise, and the new link is made only once the character
    // has been moved on top.
    stopStanding(character, tick.room);
    moveItem(
        {character, {0, 0, putDown.state.box.zd}, tick.sim, tick.room, tick.deltaMS, dispatchTouch, true, &character});
    startStanding(character, putDown);
    markInputHandled(gameState, InputAction::carry, carryRepeatMs);
    return std::nullopt;
}

std::optional<MechanicResult> pickUpBehaviour(const ItemTick& tick) {
    ItemInPlay& character = tick.item;
    WendleFields* wendle = wendleState(character);
    if (!wendle || !wendle->hasBag) {
        return std::nullopt;
    }
    // With something already in the bag no candidate is sought, so a press cannot replace the
    // carried item.
    ItemInPlay* candidate = wendle->carrying ? nullptr : pickUpCandidate(tick.sim, tick.room, character);
    for (const auto& owned : tick.room.items) {
        if (owned->state.free && owned->state.free->wouldPickUpNext) {
            owned->state.free->wouldPickUpNext = owned.get() == candidate;
        }
    }
    const GameState& gameState = tick.sim.gameState;
    if (!candidate || !isPressed(actionPress(gameState, character, InputAction::carry))) {
        return std::nullopt;
    }
    // Cleared before the item goes into the bag, so that the mark is not carried along with it.
    candidate->state.free->wouldPickUpNext = false;
    // Ownership passes to `taken`, which therefore has to outlive the transfer into the bag.
    std::unique_ptr<ItemInPlay> taken = takeItemFromRoom(tick.room, *candidate);
    wendle->carrying = CarriedItem(std::move(*taken));
    // The tick may still hold the item it was taken from: that stays alive, out of the room, until the next
    // sub-step releases it.
    tick.room.departedItems.push_back(std::move(taken));
    markInputHandled(gameState, InputAction::carry, carryRepeatMs);
    return std::nullopt;
}

} // namespace tw
