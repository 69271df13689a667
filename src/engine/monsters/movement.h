// The movement step of monsters and moving platforms: a walking velocity chosen by the movement rule.
#pragma once

#include "engine/item_tick.h"

namespace tw {

/// Zero walking velocity while asleep or licking doughnuts; otherwise whatever the item's rule chooses.
void movementBehaviour(const ItemTick& tick, MechanicResults& results);

} // namespace tw
