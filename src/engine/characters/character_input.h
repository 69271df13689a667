// How the characters read input: the wanted walking direction in world terms and the action presses,
// both silent for a character the player does not control.
#pragma once

#include "engine/input/action_press.h"
#include "engine/input/input_action.h"
#include "world_state/game_state.h"

namespace tw {

bool isControlled(const GameState& gameState, const ItemInPlay& playable);

/// The input direction turned by the camera's quarter angle; `facing` while walking by itself; zero when
/// not controlled.
Xyz wantedDirection(const GameState& gameState, const ItemInPlay& playable);

/// "released" for a character the player does not control.
ActionPress actionPress(const GameState& gameState, const ItemInPlay& playable, InputAction action);
inline bool isPressed(ActionPress press) {
    return press != ActionPress::released;
}

void markInputHandled(const GameState& gameState, InputAction action, double durationMs);

} // namespace tw
