// Building a room in play during the game, with the collected pickups, progress and settings of the moment.
#pragma once

#include "campaign/room_state.h"

#include <memory>
#include <optional>
#include <string>

namespace tw {

struct Simulation;

/// The room made afresh from its definition. `previousPlanet` chooses the room-entry tune.
std::shared_ptr<RoomState> buildRoomInPlay(Simulation& sim, const RoomDefinition& definition,
                                           std::optional<std::string> previousPlanet);

/// Adds the character to the room and settles it on what it stands on.
ItemInPlay& addCharacterToRoom(Simulation& sim, RoomState& room, std::unique_ptr<ItemInPlay> character);

} // namespace tw
