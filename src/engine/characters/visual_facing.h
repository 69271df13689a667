// The facing shown on screen turns smoothly towards the facing the character walks in.
#pragma once

#include "engine/item_tick.h"

namespace tw {

/// At most 0.009 rad per ms.
inline constexpr double visualTurnRadPerMs = 0.009;

std::optional<MechanicResult> visualFacingBehaviour(const ItemTick& tick);

/// The visual vector after turning towards `facing` for `deltaMS`.
Xyz turnedVisualFacing(const Xyz& visual, const Xyz& facing, double deltaMS);

} // namespace tw
