// Lifts: travel between `bottom` and `top` with a trapezoid speed profile, turning at each end.
#pragma once

#include "engine/item_tick.h"

namespace tw {

/// The lift's vertical velocity for this sub-step. Fails with "velocity is NaN" when its limits are not
/// numbers.
void liftBehaviour(const ItemTick& tick, MechanicResults& results);

/// The speed a lift moves at with `remaining` units still to go, moving at `speedNow` (both along its
/// direction of travel): accelerating to top speed, cruising, then braking so as to arrive gently.
double liftSpeed(double remaining, double speedNow, double deltaMS);

} // namespace tw
