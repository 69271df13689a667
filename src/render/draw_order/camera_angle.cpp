// Quarter angles and the eased game turn.
#include "render/draw_order/camera_angle.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tw::render {

namespace {
// Treats camera angles as unit complex numbers, so turning is multiplication. Starting a turn
// stores the exact target plus an eased transition from the current angle; advancing moves its
// progress, and the current angle is computed from it until it ends and the target takes over.
constexpr double quarterTolerance = 1e-6;
constexpr double quarterTurn = std::numbers::pi / 2;
constexpr double fullTurnDurationMs = 600;

// Zero counts as negative, so the zero vector snaps to (0, -1).
double sign(double v) {
    return v > 0 ? 1 : -1;
}
} // namespace

Xy complexProduct(const Xy& a, const Xy& b) {
    return {a.x * b.x - a.y * b.y, a.x * b.y + a.y * b.x};
}

Xy turnedBy(const Xy& angle, double radians) {
    return complexProduct(angle, {std::cos(radians), std::sin(radians)});
}

Xy cameraQuarterAngle(const Xy& angle) {
    // The strict comparison sends ties to the y axis: (0.7, 0.7) gives (0, 1).
    if (std::abs(angle.x) > std::abs(angle.y)) {
        return {sign(angle.x), 0};
    }
    return {0, sign(angle.y)};
}

bool isExactlyQuarter(const Xy& angle) {
    const Xy quarter = cameraQuarterAngle(angle);
    return std::abs(angle.x - quarter.x) <= quarterTolerance && std::abs(angle.y - quarter.y) <= quarterTolerance;
}

bool spritesFlipped(const Xy& angle) {
    return cameraQuarterAngle(angle).x == 0;
}

double ease(double t, double startSlope) {
    return startSlope * (t * t * t - 2 * t * t + t) + (3 * t * t - 2 * t * t * t);
}

double easeDerivative(double t, double startSlope) {
    return startSlope * (3 * t * t - 4 * t + 1) + (6 * t - 6 * t * t);
}

Xy currentCameraAngle(const GameState& game) {
    if (!game.cameraTransition) {
        return game.targetCameraAngle;
    }
    const CameraTransition& t = *game.cameraTransition;
    return turnedBy(t.fromAngle, t.arc * ease(t.progress, t.startSlope));
}

Xy currentCameraQuarterAngle(const GameState& game) {
    return cameraQuarterAngle(currentCameraAngle(game));
}

void rotateCamera(GameState& game, TurnDirection direction) {
    // Read before the target and transition change, so the new turn starts where the view is now.
    const Xy current = currentCameraAngle(game);
    double remainingArc = 0;
    double angularVelocity = 0;
    if (game.cameraTransition) {
        const CameraTransition& t = *game.cameraTransition;
        remainingArc = t.arc * (1 - ease(t.progress, t.startSlope));
        angularVelocity = t.arc * easeDerivative(t.progress, t.startSlope) / t.durationMs;
    }
    const bool clockwise = direction == TurnDirection::clockwise;
    // Multiplying by a unit axis swaps and negates components, so repeated turns gather no
    // rounding error.
    game.targetCameraAngle = complexProduct(game.targetCameraAngle, clockwise ? Xy{0, -1} : Xy{0, 1});
    // Arcs are signed. Reversing a clockwise quarter turn halfway leaves -45 + 90 = 45 degrees,
    // which takes 300 ms.
    const double arc = remainingArc + (clockwise ? -quarterTurn : quarterTurn);
    // An opposite turn before any progress cancels the arc, which would otherwise be a divisor
    // below.
    if (std::abs(arc) < quarterTolerance) {
        game.cameraTransition.reset();
        return;
    }
    const double durationMs = fullTurnDurationMs * std::min(1.0, std::abs(arc) / quarterTurn);
    // Converts the speed into slope per unit of progress, so motion continues without a jerk; on
    // reversal it is negative and the view briefly carries on the old way.
    double startSlope = angularVelocity * durationMs / arc;
    if (std::isnan(startSlope)) {
        startSlope = 0;
    }
    game.cameraTransition = CameraTransition{current, arc, 0, durationMs, startSlope};
}

bool advanceCameraTransition(GameState& game, double deltaMs) {
    if (!game.cameraTransition) {
        return false;
    }
    game.cameraTransition->progress += deltaMs / game.cameraTransition->durationMs;
    // Overshoot is dropped, and the angle becomes exactly the target.
    if (game.cameraTransition->progress >= 1) {
        game.cameraTransition.reset();
        return false;
    }
    return true;
}

} // namespace tw::render
