// Collecting a pickup: what it gives, the floating text it leaves, and marking it collected.
#pragma once

#include "engine/touch.h"

namespace tw {

/// The touch and stand rule of pickups (`movingItem` is the character). A pickup already collected in this
/// room, or one whose gift the character has no record for, does nothing.
void collectPickup(const Touch& touch);

} // namespace tw
