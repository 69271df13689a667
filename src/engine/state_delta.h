// Applying a behaviour's state fields to the item.
#pragma once

#include "campaign/item_in_play.h"
#include "engine/mechanic_result.h"

namespace tw {

void applyStateDelta(ItemInPlay& item, const StateDelta& delta);

} // namespace tw
