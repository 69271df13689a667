// Reading the input tracker on behalf of a character.
#include "engine/characters/character_input.h"

#include "engine/camera_rotation.h"
#include "engine/input/input_state_tracker.h"

namespace tw {

// Turns the player's input into what one character should do. Direction and presses are read from
// the tracker only for the character whose type matches the current one; other characters, or a
// game without a tracker, get zero and "released". Directions are also turned to suit the camera.
bool isControlled(const GameState& gameState, const ItemInPlay& playable) {
    return characterItemType(gameState.currentCharacterName) == playable.type;
}

Xyz wantedDirection(const GameState& gameState, const ItemInPlay& playable) {
    const PlayableFields* fields = playableFields(playable);
    // Comes before the control check, so a character walking by itself keeps going even when the
    // player controls another.
    if (fields && fields->autoWalk) {
        return fields->facing;
    }
    if (!isControlled(gameState, playable) || !gameState.inputStateTracker) {
        return {};
    }
    const Xyz& input = gameState.inputStateTracker->directionVector();
    const Xy quarter = currentCameraQuarterAngle(gameState);
    // A quarter angle of {1, 0} leaves the input as it is; with {0, 1}, an input of {1, 0} becomes
    // {0, -1}. The input's z is dropped.
    return {input.x * quarter.x + input.y * quarter.y, -input.x * quarter.y + input.y * quarter.x, 0};
}

ActionPress actionPress(const GameState& gameState, const ItemInPlay& playable, InputAction action) {
    if (!isControlled(gameState, playable) || !gameState.inputStateTracker) {
        return ActionPress::released;
    }
    return gameState.inputStateTracker->currentActionPress(action);
}

void markInputHandled(const GameState& gameState, InputAction action, double durationMs) {
    if (gameState.inputStateTracker) {
        gameState.inputStateTracker->inputWasHandled(action, durationMs);
    }
}

} // namespace tw
