// Keeping resting items on whole units: snapping near-integers and rounding items nothing acted on.
#pragma once

#include "world_state/room_state.h"

#include <cstdint>

namespace tw {

/// Snaps the box coordinates that lie within the tolerance of an integer, for every item moved, resized or
/// added since the room's progression was `progressionBefore` (the others were snapped when they last moved).
void snapItemBoxes(RoomState& room, std::int64_t progressionBefore);

/// Moves each free item that nothing pushed sideways this sub-step to whole units, unless that would make
/// it overlap something solid.
void roundRestingItems(RoomState& room);

} // namespace tw
