// Quarter turns of the camera: the eased transition from the angle shown to the target angle.
#pragma once

#include "world_state/game_state.h"

namespace tw {

inline constexpr double cameraQuarterTurnMs = 600;

/// A cubic that starts with slope `startSlope` and ends with slope 0.
double cameraEase(double progress, double startSlope);
double cameraEaseDerivative(double progress, double startSlope);

/// The angle on screen now: exact during a turn.
Xy shownCameraAngle(const GameState& gameState);

/// The resting angle, or during a turn the quarter angle nearest the angle shown.
Xy currentCameraQuarterAngle(const GameState& gameState);

/// Turns the target a quarter and continues any turn in progress from its current angle and speed.
void rotateCamera(GameState& gameState, bool clockwise);

/// Advances the turn in progress by the frame's delta; the turn ends when its progress reaches 1.
void advanceCameraTransition(GameState& gameState, double deltaMs);

} // namespace tw
