// Emitters: every `period` they make a new item from their `emits` definition, within their limits.
#pragma once

#include "engine/item_tick.h"

namespace tw {

/// Emits when due; acts directly. Fails with "emitter failed to create a new item" when the definition makes
/// no item.
void emitterBehaviour(const ItemTick& tick, MechanicResults& results);

} // namespace tw
