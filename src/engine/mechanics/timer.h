// Timers: every `period` they flip their setting and apply their modifications with it.
#pragma once

#include "engine/item_tick.h"

namespace tw {

/// Fires the timer when it is due; acts directly.
void timerBehaviour(const ItemTick& tick, MechanicResults& results);

} // namespace tw
