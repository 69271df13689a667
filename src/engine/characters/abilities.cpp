// Shield, fast-step and recent-death clocks, all on the character's own game time.
#include "engine/characters/abilities.h"

#include "engine/physics_constants.h"

#include <cmath>

namespace tw {

// Works out what is left of timed abilities by comparing a stamp in the character's record with
// its current clock or walked distance. Nothing is counted down or switched off, so an ability
// ends simply because the clock moves on.
double shieldPercentRemaining(double gameTime, double shieldCollectedAt) {
    if (gameTime >= shieldCollectedAt + shieldDurationMs) {
        return 0;
    }
    // Each started 600 ms costs a whole point: 0 ms gives 100, 1 ms gives 99 and 601 ms gives 98.
    return 100 - std::ceil((gameTime - shieldCollectedAt) / 600);
}

bool hasShield(const ItemInPlay& playable) {
    if (const auto* tibbit = tibbitState(playable);
        tibbit && shieldPercentRemaining(tibbit->gameTime, tibbit->shieldCollectedAt) > 0) {
        return true;
    }
    const auto* wendle = wendleState(playable);
    return wendle && shieldPercentRemaining(wendle->gameTime, wendle->shieldCollectedAt) > 0;
}

double fastStepsRemaining(const TibbitFields& tibbit) {
    if (tibbit.gameWalkDistance > tibbit.fastStepsStartedAtDistance + 1600) {
        return 0;
    }
    // Measured in distance, not time: each started 16 units costs a point, and standing still
    // costs nothing.
    return 100 - std::ceil((tibbit.gameWalkDistance - tibbit.fastStepsStartedAtDistance) / 16);
}

bool recentlyDied(const ItemInPlay& playable) {
    if (const auto* tibbit = tibbitState(playable)) {
        return tibbit->gameTime - tibbit->lastDiedAt < 1500;
    }
    const auto* wendle = wendleState(playable);
    return wendle && wendle->gameTime - wendle->lastDiedAt < 1500;
}

} // namespace tw
