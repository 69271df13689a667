// Room entry as the engine calls it during play.
#include "engine/room_building.h"

#include "campaign/room_entry.h"
#include "campaign/standing.h"
#include "engine/item_behaviours.h"
#include "engine/simulation.h"
#include "engine/standing_maintenance.h"

namespace tw {

std::shared_ptr<RoomState> buildRoomInPlay(Simulation& sim, const RoomDefinition& definition,
                                           std::optional<std::string> previousPlanet) {
    RoomEntryInputs inputs;
    inputs.room = &definition;
    const auto collected = sim.gameState.pickupsCollected.find(definition.id);
    inputs.pickupsCollected = collected == sim.gameState.pickupsCollected.end() ? nullptr : &collected->second;
    inputs.progress = &sim.progress;
    inputs.settings = sim.roomEntrySettings;
    inputs.isNewGame = false;
    inputs.previousPlanet = std::move(previousPlanet);
    return enterRoom(inputs);
}

ItemInPlay& addCharacterToRoom(Simulation& sim, RoomState& room, std::unique_ptr<ItemInPlay> character) {
    ItemInPlay& added = addItemToRoom(room, std::move(character));
    if (added.state.free) {
        added.state.free->standingOnItemId.reset();
        if (ItemInPlay* support = findSupportInRoom(sim, room, added)) {
            startStanding(added, *support);
        }
    }
    return added;
}

void vanishHushPuppiesFor(Simulation& sim, RoomState& room, ItemType arrivingType) {
    const auto vanishNow = touchRules().vanishNow;
    if (arrivingType == ItemType::wendle || !vanishNow) {
        return;
    }
    for (ItemInPlay* item : room.items.snapshot()) {
        if (item->type == ItemType::hushPuppy && isInRoom(room, *item)) {
            vanishNow(sim, room, *item);
        }
    }
}

std::shared_ptr<RoomState> rebuildRoomAround(Simulation& sim, const RoomState& room,
                                             std::vector<std::unique_ptr<ItemInPlay>> characters) {
    auto fresh = buildRoomInPlay(sim, *room.roomJson, std::nullopt);
    std::vector<ItemInPlay*> added;
    for (auto& character : characters) {
        added.push_back(&addItemToRoom(*fresh, std::move(character)));
    }
    // Settled only once all are in, so that tibbit can find wendle under it.
    for (ItemInPlay* character : added) {
        character->state.free->standingOnItemId.reset();
        if (ItemInPlay* support = findSupportInRoom(sim, *fresh, *character)) {
            startStanding(*character, *support);
        }
        vanishHushPuppiesFor(sim, *fresh, character->type);
    }
    return fresh;
}

} // namespace tw
