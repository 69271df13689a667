// Conveyors: the moving-floor velocity of every free item, carried by the conveyor it stands on.
#pragma once

#include "engine/item_tick.h"

namespace tw {

/// The item's moving-floor velocity: the conveyor's transport when it stands on a working conveyor, zero
/// when it stands on anything else, unchanged in the air.
void movingFloorBehaviour(const ItemTick& tick, MechanicResults& results);

} // namespace tw
