// Where a teleport lands in the destination room.
#pragma once

#include "world_state/room_state.h"

#include <optional>

namespace tw {

/// The box corner the traveller arrives at: the teleporter's `toPosition`, else on top of the item named by
/// `toItemId`, else on top of the room's one other teleporter, keeping the traveller's offset from the source.
/// None, with a warning on the console, when the destination does not say where.
std::optional<Xyz> teleportArrivalPoint(const RoomState& destination, const ItemInPlay& teleporter,
                                        const ItemInPlay& traveller, const Xyz& offset);

} // namespace tw
