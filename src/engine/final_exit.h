// The way out of the campaign: a character reaching the "$$final" door is free.
#pragma once

#include "world_state/room_state.h"

#include <string_view>

namespace tw {

struct Simulation;

/// The door target that leads out of the campaign.
inline constexpr std::string_view finalRoomId = "$$final";

/// The character leaves the game, free. Control passes to the other character while one is still in play;
/// otherwise (and always for the joined character) the game is over.
void reachFreedom(Simulation& sim, RoomState& room, ItemInPlay& character);

} // namespace tw
