// Room entry as the engine calls it during play.
#include "engine/room_building.h"

#include "engine/mechanics/light_beams.h"
#include "engine/mechanics/vanishing.h"
#include "engine/simulation.h"
#include "engine/standing_maintenance.h"
#include "world_state/room_entry.h"
#include "world_state/standing.h"

namespace tw {

std::shared_ptr<RoomState> buildRoomInPlay(Simulation& sim, const RoomDefinition& definition,
                                           std::optional<std::string> previousPlanet) {
    RoomEntryInputs inputs;
    inputs.room = &definition;
    const auto collected = sim.gameState.pickupsCollected.find(definition.id);
    // This points into the game state's own set rather than copying it; null stands for a room
    // with no recorded pickups.
    inputs.pickupsCollected = collected == sim.gameState.pickupsCollected.end() ? nullptr : &collected->second;
    inputs.progress = &sim.progress;
    inputs.settings = sim.roomEntrySettings;
    inputs.isNewGame = false;
    inputs.previousPlanet = std::move(previousPlanet);
    inputs.castLampBeams = castLampBeams;
    return enterRoom(inputs);
}

ItemInPlay& addCharacterToRoom(Simulation& sim, RoomState& room, std::unique_ptr<ItemInPlay> character) {
    ItemInPlay& added = addItemToRoom(room, std::move(character));
    if (added.state.free) {
        // The old support belongs to the room the character came from, so it is forgotten before
        // the search here. With no support found, the character stands on nothing.
        added.state.free->standingOn.reset();
        if (ItemInPlay* support = findSupportInRoom(sim, room, added)) {
            startStanding(added, *support);
        }
    }
    return added;
}

void vanishHushPuppiesFor(RoomState& room, ItemType arrivingType) {
    if (arrivingType != ItemType::wendle) {
        vanishHushPuppies(room);
    }
}

// The old room is only read, and putting the returned one into the game state is left to the
// caller. The room must have a definition, and each character must have free-item state, as both
// are dereferenced unchecked. The entries of `characters` are moved from.
std::shared_ptr<RoomState> rebuildRoomAround(Simulation& sim, const RoomState& room,
                                             std::vector<std::unique_ptr<ItemInPlay>> characters) {
    // No previous planet is passed, as the characters are not arriving from another room.
    auto fresh = buildRoomInPlay(sim, *room.roomJson, std::nullopt);
    std::vector<ItemInPlay*> added;
    for (auto& character : characters) {
        added.push_back(&addItemToRoom(*fresh, std::move(character)));
    }
    // Settled only once all are in, so that tibbit can find wendle under it.
    for (ItemInPlay* character : added) {
        character->state.free->standingOn.reset();
        if (ItemInPlay* support = findSupportInRoom(sim, *fresh, *character)) {
            startStanding(*character, *support);
        }
        // Each character is checked by its own type, so wendle alone leaves the hush puppies,
        // while a tibbit in the list clears them for everyone.
        vanishHushPuppiesFor(*fresh, character->type);
    }
    return fresh;
}

} // namespace tw
