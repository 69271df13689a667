// The timed abilities of the characters: shields, fast steps and the protection after a death.
#pragma once

#include "world_state/item_in_play.h"

namespace tw {

/// 100 down to 1 over the minute after collecting a shield, then 0.
double shieldPercentRemaining(double gameTime, double shieldCollectedAt);
bool hasShield(const ItemInPlay& playable);
/// 100 down to 1 over 100 blocks of walking on the ground, then 0.
double fastStepsRemaining(const TibbitFields& tibbit);
/// Within 1500 ms of the character's last death (the tibbit record for the joined character).
bool recentlyDied(const ItemInPlay& playable);

} // namespace tw
