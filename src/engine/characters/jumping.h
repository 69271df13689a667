// Jumping: take-off, the jump refresh, and clearing `jumped` on landing.
#pragma once

#include "engine/item_tick.h"

namespace tw {

void jumpBehaviour(const ItemTick& tick, MechanicResults& results);

/// Whether a character may jump from the item it stands on (or just left).
bool canJumpFrom(const Simulation& sim, const ItemInPlay* support);

/// Whether a teleporter works now: it has no `activatedOnStoreValue`, or that progress flag is set.
bool isActiveTeleporter(const Simulation& sim, const ItemInPlay& item);

} // namespace tw
