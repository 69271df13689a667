// tibbit's hooter: firing doughnuts in the direction faced.
#pragma once

#include "engine/item_tick.h"

namespace tw {

/// Acts directly: adds a fired doughnut in front of the character and spends one doughnut.
void fireBehaviour(const ItemTick& tick, MechanicResults& results);

} // namespace tw
