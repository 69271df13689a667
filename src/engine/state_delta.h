// Applying the behaviours' velocity changes and state fields to the item.
#pragma once

#include "engine/mechanic_result.h"
#include "world_state/item_in_play.h"

namespace tw {

void applyStateDelta(ItemInPlay& item, const StateDelta& delta);
/// Sets the velocity components the results replace.
void applyVelocities(ItemInPlay& item, const MechanicResults& results);

} // namespace tw
