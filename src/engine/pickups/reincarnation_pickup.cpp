// The reincarnation fish: a saved game to come back to once every life is lost, made from a copy of the game
// state in which the fish is already eaten and a message waits for the player's return.
#include "engine/pickups/floating_text.h"
#include "engine/pickups/pickup_families.h"
#include "engine/simulation.h"
#include "world_state/game_state_json.h"
#include "world_state/room_entry.h"

#include <stdexcept>

namespace tw {

namespace {

/// A copy of the game state with the fish gone from its room (in every character's copy of that room) and the
/// "restored" text in its place.
std::shared_ptr<const GameState> reincarnationPoint(Simulation& sim, const ItemInPlay& fish,
                                                    const ItemInPlay& character) {
    std::shared_ptr<GameState> copy = copyGameState(sim.gameState, true);
    const auto& room = copy->roomOf(*characterNameOfType(character.type));
    if (!room) {
        throw std::runtime_error("how are we saving from a pickup if the character picking up is not in any room?");
    }
    for (const auto& other : copy->characterRooms) {
        if (other && other->id == room->id) {
            if (ItemInPlay* copied = other->items.find(fish.id)) {
                removeItemFromRoom(*other, *copied);
            }
        }
    }
    addPickupFloatingText(*room, fish, {"REINCARNATION", "POINT", "RESTORED"});
    return copy;
}

} // namespace

void eatReincarnationFish(Simulation& sim, RoomState& room, const ItemInPlay& fish, const ItemInPlay& character) {
    // The record's `saveTime` and `gameInPlay` belong to the application, which completes the record.
    sim.dispatch(game_event::ReincarnationFishEaten{reincarnationPoint(sim, fish, character)});
    addPickupFloatingText(room, fish, {"REINCARNATION", "POINT", "SAVED"});
}

} // namespace tw
