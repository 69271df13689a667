// Lamps and their light beams: each lamp's chain of `lightBeam` items, traced through the room and bounced
// off mirrors.
#pragma once

#include "engine/item_tick.h"
#include "world_state/item_in_play.h"
#include "world_state/room_state.h"

namespace tw {

/// Rebuilds the lamp's chain of beams for the room as it is now: existing beams are updated in place, new
/// ones made, leftover ones removed. An unlit lamp has no beams. Fits the room entry's LampBeamCaster.
void castLampBeams(RoomState& room, ItemInPlay& lamp);

/// Recasts the lamp's beams every sub-step; acts directly.
std::optional<MechanicResult> lampBehaviour(const ItemTick& tick);

} // namespace tw
