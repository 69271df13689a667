// Buttons: pressed while something stands on them, released 150 ms after the last thing leaves.
#pragma once

#include "engine/item_tick.h"

namespace tw {

/// Presses or releases the button and applies what that does; acts directly.
void buttonBehaviour(const ItemTick& tick, MechanicResults& results);

} // namespace tw
