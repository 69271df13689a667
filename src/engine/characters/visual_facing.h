// The facing shown on screen turns smoothly towards the facing the character walks in.
#pragma once

#include "engine/item_tick.h"

namespace tw {

/// At most 0.009 rad per ms.
inline constexpr double visualTurnRadPerMs = 0.009;

void visualFacingBehaviour(const ItemTick& tick, MechanicResults& results);

/// The visual vector after turning towards `facing` for `deltaMS`.
Xyz turnedVisualFacing(const Xyz& visual, const Xyz& facing, double deltaMS);

} // namespace tw
