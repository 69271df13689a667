// Applying a behaviour's state fields to the item.
#pragma once

#include "engine/mechanic_result.h"
#include "world_state/item_in_play.h"

namespace tw {

void applyStateDelta(ItemInPlay& item, const StateDelta& delta);

} // namespace tw
