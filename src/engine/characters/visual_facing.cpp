// Turning visualFacingVector towards facing, anticlockwise for a half turn.
#include "engine/characters/visual_facing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tw {

// Rotates the shown direction towards the walked one, using the signed angle between them and a
// turn limited by the elapsed time; the behaviour reports a new vector just when it differs from
// the old. A near-zero vector has no direction to turn from or to, so the visual one is then kept.
Xyz turnedVisualFacing(const Xyz& visual, const Xyz& facing, double deltaMS) {
    if (visual.x * visual.x + visual.y * visual.y < 0.0001 || facing.x * facing.x + facing.y * facing.y < 0.0001) {
        return visual;
    }
    double angle = std::atan2(visual.x * facing.y - visual.y * facing.x, visual.x * facing.x + visual.y * facing.y);
    if (std::abs(angle) < 0.0001) {
        return facing;
    }
    // Close to a half turn, rounding decides the sign of atan2, so it is forced positive to keep
    // the turn going one way.
    if (std::abs(angle) > std::numbers::pi - 0.0001) {
        angle = std::abs(angle);
    }
    // A 10 ms step allows 0.09 rad, so a quarter turn (about 1.571 rad) is completed in the 18th
    // such step.
    const double limit = visualTurnRadPerMs * deltaMS;
    const double turn = std::clamp(angle, -limit, limit);
    const double c = std::cos(turn);
    const double s = std::sin(turn);
    return {visual.x * c - visual.y * s, visual.x * s + visual.y * c, visual.z};
}

void visualFacingBehaviour(const ItemTick& tick, MechanicResults& results) {
    const PlayableFields& fields = *playableFields(tick.item);
    const Xyz turned = turnedVisualFacing(fields.visualFacingVector, fields.facing, tick.deltaMS);
    if (turned != fields.visualFacingVector) {
        results.stateDelta.visualFacingVector = turned;
    }
}

} // namespace tw
