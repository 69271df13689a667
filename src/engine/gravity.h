// Gravity as a mechanic result for every free item.
#pragma once

#include "engine/mechanic_result.h"
#include "world_state/item_in_play.h"
#include "world_state/room_state.h"

namespace tw {

MechanicResult gravityResult(const ItemInPlay& item, const RoomState& room, double deltaMS);

} // namespace tw
