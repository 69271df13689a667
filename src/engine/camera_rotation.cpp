// Camera rotation by quarter turns, eased so that a second tap during a turn continues it smoothly.
#include "engine/camera_rotation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tw {

namespace {

// Turns the camera in quarter steps while the angle shown glides after the target. The target
// changes at once on a tap; a transition holds the starting angle, the signed arc, the progress
// and the starting slope, from which the angle shown is worked out on demand. Without a
// transition, the angle shown is the target itself.
Xy rotated(const Xy& v, double angle) {
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Multiplying by {0, 1} or {0, -1} is a quarter turn without sines or cosines, so repeated turns
// add no rounding error to the target.
Xy complexProduct(const Xy& a, const Xy& b) {
    return {a.x * b.x - a.y * b.y, a.x * b.y + a.y * b.x};
}

} // namespace

double cameraEase(double p, double s) {
    // Runs from 0 at p = 0 to 1 at p = 1 for any s, so the starting slope changes the pace but not
    // the end point.
    return s * (p * p * p - 2 * p * p + p) + (3 * p * p - 2 * p * p * p);
}

double cameraEaseDerivative(double p, double s) {
    return s * (3 * p * p - 4 * p + 1) + (6 * p - 6 * p * p);
}

Xy shownCameraAngle(const GameState& gameState) {
    const auto& transition = gameState.cameraTransition;
    if (!transition) {
        return gameState.targetCameraAngle;
    }
    return rotated(transition->fromAngle, transition->arc * cameraEase(transition->progress, transition->startSlope));
}

Xy currentCameraQuarterAngle(const GameState& gameState) {
    if (!gameState.cameraTransition) {
        return gameState.targetCameraAngle;
    }
    return nearestCardinal(shownCameraAngle(gameState));
}

void rotateCamera(GameState& gameState, bool clockwise) {
    double arcToGo = 0;
    double angularSpeed = 0;
    // Must be read before the target changes below: at rest the angle shown is the target.
    const Xy shownNow = shownCameraAngle(gameState);
    if (const auto& transition = gameState.cameraTransition) {
        arcToGo = transition->arc * (1 - cameraEase(transition->progress, transition->startSlope));
        angularSpeed = transition->arc * cameraEaseDerivative(transition->progress, transition->startSlope) /
                       transition->durationMs;
    }
    gameState.targetCameraAngle = complexProduct(gameState.targetCameraAngle, clockwise ? Xy{0, -1} : Xy{0, 1});
    const double arc = arcToGo + (clockwise ? -std::numbers::pi / 2 : std::numbers::pi / 2);
    // A tap the other way before the turn has moved cancels the whole arc, and dividing by it
    // below would fail.
    if (std::abs(arc) < 1e-6) {
        gameState.cameraTransition.reset();
        return;
    }
    // Reversing a turn from rest at its halfway point leaves an arc of an eighth turn, which takes
    // 300 ms. Longer arcs are capped at 600 ms, so repeated taps turn faster rather than longer.
    const double durationMs = cameraQuarterTurnMs * std::min(1.0, std::abs(arc) / (std::numbers::pi / 2));
    // Converts radians per ms into arcs per unit of progress. In that halfway reversal the slope
    // is -1.5: the camera drifts on the old way before it turns back.
    double startSlope = angularSpeed * durationMs / arc;
    if (std::isnan(startSlope)) {
        startSlope = 0;
    }
    gameState.cameraTransition = CameraTransition{shownNow, arc, 0, durationMs, startSlope};
}

void advanceCameraTransition(GameState& gameState, double deltaMs) {
    auto& transition = gameState.cameraTransition;
    if (!transition) {
        return;
    }
    transition->progress += deltaMs / transition->durationMs;
    if (transition->progress >= 1) {
        transition.reset();
    }
}

} // namespace tw
