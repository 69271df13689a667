// Latent movement: standers follow their support's horizontal motion 80 ms later.
#pragma once

#include "engine/touch.h"
#include "world_state/item_in_play.h"
#include "world_state/room_state.h"

#include <cstdint>

namespace tw {

struct Simulation;

/// After a sub-step: every item that moved horizontally and has standers hands each stander that motion,
/// to be carried out later. Uses the boxes remembered at the start of the sub-step.
void passSupportMovementOn(Simulation& sim, RoomState& room, double deltaMS, std::int64_t progressionBefore);

/// Carries out the parts of the item's latent movement due in the sub-step just ending at the room time.
void applyLatentMovement(Simulation& sim, RoomState& room, ItemInPlay& item, double deltaMS, TouchHandler onTouch);

} // namespace tw
