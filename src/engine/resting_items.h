// Keeping resting items on whole units: snapping near-integers and rounding items nothing acted on.
#pragma once

#include "campaign/room_state.h"

namespace tw {

/// Snaps every item's box coordinates that lie within the tolerance of an integer.
void snapItemBoxes(RoomState& room);

/// Moves each free item that nothing pushed sideways this sub-step to whole units, unless that would make
/// it overlap something solid.
void roundRestingItems(RoomState& room);

} // namespace tw
