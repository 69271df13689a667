// Who moved or touched an item during the current sub-step, and what it collided with.
#pragma once

#include "world_state/item_in_play.h"

namespace tw {

/// Adds the actor (when given) and the axis flags for this room time, starting afresh on a new room time.
void markActedOn(ItemInPlay& item, double roomTime, const ItemInPlay* actor, bool inXY, bool inZ);

/// Records `other` in the item's `collidedWith` for this room time (free items only).
void recordCollision(ItemInPlay& item, double roomTime, const ItemInPlay& other);

bool wasActedOnInXY(const ItemInPlay& item, double roomTime);
bool wasActedOnInZ(const ItemInPlay& item, double roomTime);

} // namespace tw
