// Walking: input becomes the walking velocity, per character on the ground and in the air.
#pragma once

#include "engine/item_tick.h"
#include "engine/physics_constants.h"

namespace tw {

void walkingBehaviour(const ItemTick& tick, MechanicResults& results);

/// The type whose speeds the character uses now (the joined character falls like tibbit, runs like wendle;
/// tibbit with fast steps runs like wendle).
ItemType walkingSpeedKey(const ItemInPlay& playable, bool hasSupport, bool falling);

} // namespace tw
