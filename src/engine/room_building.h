// Building a room in play during the game, with the collected pickups, progress and settings of the moment.
#pragma once

#include "world_state/room_state.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tw {

struct Simulation;

/// The room made afresh from its definition. `previousPlanet` chooses the room-entry tune.
std::shared_ptr<RoomState> buildRoomInPlay(Simulation& sim, const RoomDefinition& definition,
                                           std::optional<std::string> previousPlanet);

/// Adds the character to the room and settles it on what it stands on.
ItemInPlay& addCharacterToRoom(Simulation& sim, RoomState& room, std::unique_ptr<ItemInPlay> character);

/// Every hush puppy of the room vanishes when tibbit or tibbitWendle arrives; wendle leaves them be.
void vanishHushPuppiesFor(RoomState& room, ItemType arrivingType);

/// A fresh copy of the room from its definition with the characters added, as after a lost life: everything
/// in it starts again except what the game state keeps (collected pickups, progress).
std::shared_ptr<RoomState> rebuildRoomAround(Simulation& sim, const RoomState& room,
                                             std::vector<std::unique_ptr<ItemInPlay>> characters);

} // namespace tw
