// The camera angle (a unit vector used as a complex number), quarter angles and eased quarter turns.
#pragma once

#include "campaign/geometry.h"
#include "world_state/game_state.h"

namespace tw::render {

enum class TurnDirection { clockwise, anticlockwise };

Xy complexProduct(const Xy& a, const Xy& b);
/// The angle turned by `radians` (positive is anticlockwise).
Xy turnedBy(const Xy& angle, double radians);

/// The quarter angle nearest to the angle; ties and zero components go to the y axis.
Xy cameraQuarterAngle(const Xy& angle);
/// Both components within 1e-6 of the nearest quarter angle.
bool isExactlyQuarter(const Xy& angle);
/// The two quarter-turned views draw every item sprite mirrored.
bool spritesFlipped(const Xy& angle);

/// Cubic Hermite easing from 0 with slope m to 1 with slope 0.
double ease(double t, double startSlope);
double easeDerivative(double t, double startSlope);

// The camera lives in the game state: `targetCameraAngle` and the `cameraTransition` under way, if any; the
// angle mid-turn is fromAngle turned by arc x ease(progress, startSlope).
void rotateCamera(GameState& game, TurnDirection direction);
Xy currentCameraAngle(const GameState& game);
Xy currentCameraQuarterAngle(const GameState& game);
/// Moves the turn on by deltaMs; true while a transition is still running.
bool advanceCameraTransition(GameState& game, double deltaMs);

} // namespace tw::render
