// The two phases of a teleport: fading out on an active teleporter, then fading in where it leads.
#pragma once

#include "engine/item_tick.h"

namespace tw {

/// How long each phase lasts.
inline constexpr double teleportPhaseMs = 720;

/// Every playable, each tick: starts a teleport on a jump from an active teleporter, cancels it when the
/// character leaves the teleporter, moves it when the "out" phase ends and ends the "in" phase. Acts directly.
void teleportBehaviour(const ItemTick& tick, MechanicResults& results);

} // namespace tw
