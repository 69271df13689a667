// Gravity as a mechanic result for every free item.
#pragma once

#include "campaign/item_in_play.h"
#include "campaign/room_state.h"
#include "engine/mechanic_result.h"

namespace tw {

MechanicResult gravityResult(const ItemInPlay& item, const RoomState& room, double deltaMS);

} // namespace tw
