// Decorative particles: tibbit's fast-step dust, wendle's big-jump trail and crown sparkles.
#pragma once

#include "world_state/item_in_play.h"
#include "world_state/room_state.h"

namespace tw {

struct Simulation;

/// Dust and sparkle particles for the characters in the room.
void emitCharacterParticles(Simulation& sim, RoomState& room, double deltaMS);

/// Sparkles on the faces of a crown pickup's block.
void emitCrownSparkles(Simulation& sim, RoomState& room, const ItemInPlay& crown, double deltaMS);

} // namespace tw
