// Gravity as a velocity change for every free item.
#pragma once

#include "engine/item_tick.h"

namespace tw {

void gravityBehaviour(const ItemTick& tick, MechanicResults& results);

} // namespace tw
