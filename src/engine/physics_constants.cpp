// The fall speeds and the jump velocity table.
#include "engine/physics_constants.h"

namespace tw {

// Units per millisecond: 0.024 for the two gliding types, 0.072 for the rest.
double terminalFallSpeed(ItemType type) {
    if (type == ItemType::tibbit || type == ItemType::tibbitWendle) {
        return 12.0 * 2 / 1000;
    }
    return 12.0 * 6 / 1000;
}

// For t above zero this reduces to 0.05 + 0.002 * t. Wendle's height of 14.1 gives t = 13 and a
// velocity of 0.076. The height must not be exactly 1.1, where n is zero.
double jumpVelocityForHeight(double height) {
    const double t = height - 1.1;
    const double n = 20 * t;
    return (t + 0.5 * gravityAcceleration * n * n) / n;
}

double jumpVelocity(JumpKey key) {
    switch (key) {
    case JumpKey::tibbit:
        return jumpVelocityForHeight(12 * 2.6 + 1.1);
    case JumpKey::tibbitOnSpring:
        return jumpVelocityForHeight(12 * 2.6 + 1.1 + 12);
    case JumpKey::wendle:
        return jumpVelocityForHeight(12 + 1 + 1.1);
    case JumpKey::wendleOnSpring:
        return jumpVelocityForHeight(12 + 1 + 1.1 + 12);
    }
    return 0;
}

} // namespace tw
