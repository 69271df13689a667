// The frame: speed coefficient and delta, pausing, camera turns, the swop input, then equal sub-steps.
#include "engine/main_loop.h"

#include "engine/camera_rotation.h"
#include "engine/characters/swop.h"
#include "engine/input/input_state_tracker.h"
#include "engine/simulation.h"
#include "engine/tick_room.h"
#include "support/error_chain.h"
#include "support/log.h"

#include <stdexcept>

namespace tw {

namespace {

/// The character in its death animation, if any: the one whose `expires` is set.
ItemInPlay* dyingCharacter(const GameState& gameState) {
    ItemInPlay* playable = currentPlayable(gameState);
    // An expiry alone is not enough: the action must be death too.
    return playable && playable->state.expires && playableFields(*playable)->action == CharacterAction::death ? playable
                                                                                                              : nullptr;
}

bool tapped(const GameState& gameState, InputAction action) {
    return gameState.inputStateTracker && gameState.inputStateTracker->currentActionPress(action) == ActionPress::tap;
}

} // namespace

MainLoop::MainLoop(Simulation& sim) : sim_(sim) {
    // Throws at construction, so a missing starting room shows before the first frame.
    if (!currentRoom(sim.gameState)) {
        throw std::runtime_error("main loop with no starting room");
    }
}

FrameResult MainLoop::frame(double elapsedRealMs, const FrameSettings& settings) {
    try {
        return runFrame(elapsedRealMs, settings);
    } catch (const std::exception& error) {
        log::warning(std::string("Error caught in main loop tick: ") + error.what());
        // The log gets the inner message and the caller the wrapping one. Exceptions not derived
        // from std::exception pass through unwrapped.
        throwWithCause("Error caught in main loop tick");
    }
}

void MainLoop::swopOnInput() {
    const GameState& gameState = sim_.gameState;
    const ItemInPlay* controlled = currentPlayable(gameState);
    // Tested here rather than in the frame, so the rule also holds when the map calls this
    // directly.
    if (controlled && playableFields(*controlled)->action == CharacterAction::death) {
        return;
    }
    // At most one swop per call; the unnamed swop wins if several keys are tapped together.
    if (tapped(gameState, InputAction::swop)) {
        swopPlayables(sim_, std::nullopt);
    } else if (tapped(gameState, InputAction::swopTibbit)) {
        swopPlayables(sim_, CharacterName::tibbit);
    } else if (tapped(gameState, InputAction::swopWendle)) {
        swopPlayables(sim_, CharacterName::wendle);
    }
}

FrameResult MainLoop::runFrame(double elapsedRealMs, const FrameSettings& settings) {
    GameState& gameState = sim_.gameState;
    MenuSituation menus{settings.anyMenuOpen, settings.deathMenuOnTop, std::nullopt};
    ItemInPlay* dying = dyingCharacter(gameState);
    if (dying) {
        // In room time: an expiry at 5000 with the room at 4200 leaves 800 ms for the speed
        // coefficient to work with.
        menus.deathTimeLeftMs = *dying->state.expires - currentRoom(gameState)->roomTime;
    }
    FrameResult result;
    result.speedCoefficient = speedCoefficient(settings.gameSpeed, menus);
    // Comes after the speed coefficient, which still uses the time that was left before this cut.
    if (!settings.anyMenuOpen && dying) {
        // Closing the death menu ends the death animation at once.
        dying->state.expires = currentRoom(gameState)->roomTime;
    }
    result.frameDelta = frameDelta(elapsedRealMs, result.speedCoefficient);
    // The death menu on top does not count as a pause, so the camera can still turn behind it.
    result.paused = settings.anyMenuOpen && !settings.deathMenuOnTop;

    if (!result.paused) {
        if (tapped(gameState, InputAction::rotateCameraClockwise)) {
            rotateCamera(gameState, true);
        } else if (tapped(gameState, InputAction::rotateCameraAnticlockwise)) {
            rotateCamera(gameState, false);
        }
        // Advances by the scaled frame delta, so a camera turn follows the game speed rather than
        // real time.
        advanceCameraTransition(gameState, result.frameDelta);
    }

    // With a delta of zero there is no swop and no tick, and the sub-step count stays 0.
    if (result.frameDelta != 0) {
        swopOnInput();
        result.subSteps = subStepCount(result.frameDelta);
        // Equal parts that add up to the whole delta: 30 ms in 2 sub-steps ticks the room twice by
        // 15.
        const double step = result.frameDelta / result.subSteps;
        for (int i = 0; i < result.subSteps; ++i) {
            tickRoom(sim_, step);
        }
    }
    return result;
}

} // namespace tw
