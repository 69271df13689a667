// Speed coefficient, frame delta and sub-step count.
#include "engine/frame_timing.h"

#include "engine/physics_constants.h"

#include <algorithm>
#include <cmath>

namespace tw {

double speedCoefficient(double gameSpeed, const MenuSituation& menus) {
    if (!menus.anyMenuOpen) {
        return gameSpeed;
    }
    if (!menus.deathMenuOnTop) {
        return 0;
    }
    // The death menu slows the game in proportion to the death animation still to run, then stops it.
    const double r = menus.deathTimeLeftMs.value_or(0) / 720;
    return r > 0.1 ? gameSpeed * 0.2 * r : 0;
}

double frameDelta(double elapsedRealMs, double coefficient) {
    return std::min(elapsedRealMs, longestFrameMs) * coefficient;
}

int subStepCount(double deltaMs) {
    return std::max(1, static_cast<int>(std::ceil(deltaMs / maxSubStepMs)));
}

} // namespace tw
