// Per-frame sampling, the history window, handled actions and the input-tap search.
#include "engine/input/input_state_tracker.h"

#include "engine/input/input_direction.h"
#include "engine/input/input_pressed.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace tw {

namespace {

// Turns raw input into per-action answers, one frame at a time. Sampling polls the source into the
// raw state, works out the direction and look vectors from the history so far, then puts a
// snapshot of the raw state at the front of that history. Press queries compare the two newest
// snapshots under the current assignment, and a handled mark hides an action from them until its
// inputs are let go or the mark runs out. The search for a newly tapped input skips the assignment
// and compares keys, buttons and axes directly.
bool anyPadPressed(const GamepadSlots& pads, std::size_t button) {
    return std::any_of(pads.begin(), pads.end(),
                       [&](const auto& pad) { return pad && button < pad->pressed.size() && pad->pressed[button]; });
}

bool anyPadDeflected(const GamepadSlots& pads, std::size_t axis) {
    return std::any_of(pads.begin(), pads.end(), [&](const auto& pad) {
        return pad && axis < pad->axes.size() && std::abs(pad->axes[axis]) > axisPressThreshold;
    });
}

} // namespace

void InputStateTracker::sample(double atMs) {
    assert((history_.empty() || atMs >= history_.front().atTime) && "frame times must not go backwards");
    if (source_ != nullptr) {
        source_->pollInto(raw_, atMs);
    }
    // Must follow the poll and precede the snapshot below, so that keys forgotten by a held-back
    // resize are already gone from this frame's held keys.
    raw_.keys.advanceTo(atMs);

    // The vectors see the history as it was before this frame's snapshot; readers during the frame see the new one.
    const InputAssignment& assignment = settings_.assignment;
    Xyz direction;
    if (settings_.directionMode == InputDirectionMode::fourWay) {
        const FourWayPresses presses{currentActionPress(InputAction::left), currentActionPress(InputAction::right),
                                     currentActionPress(InputAction::away), currentActionPress(InputAction::towards)};
        direction = fourWayDigitalDirection(history_, assignment, presses, directionVector_);
    } else {
        direction = eightWayDirection(history_, assignment, settings_.directionsRelativeTo);
    }
    // The on-screen joystick is added before the mode is applied, so it obeys the same direction
    // mode, and the clamp cuts a sum such as (1, 0) plus (1, 0) back to length 1.
    direction = direction + Xyz{raw_.hud.directionVector.x, raw_.hud.directionVector.y, 0};
    directionVector_ = clampToUnitLength(applyDirectionMode(settings_.directionMode, direction));
    lookVector_ = lookVectorOf(history_, assignment);

    history_.insert(history_.begin(), InputSnapshot{raw_.keys.heldKeys(), raw_.hud, raw_.gamepads, atMs});
    const auto firstTooOld = std::find_if(history_.begin(), history_.end(), [&](const InputSnapshot& snapshot) {
        return snapshot.atTime < atMs - inputHistoryMs;
    });
    // The newest snapshot past the limit stays: at 64 ms with frames every 16 ms the limit is 19,
    // so 16 is kept and 0 goes. Without it, a frame longer than 45 ms would leave no previous
    // snapshot and a held action would read as a new tap.
    if (firstTooOld != history_.end()) {
        history_.erase(firstTooOld + 1, history_.end());
    }

    for (InputAction action : allInputActions) {
        auto& until = handledUntil_[actionIndex(action)];
        // Tested against the snapshot just inserted, so the mark ends in the very frame that shows
        // the release. An infinite mark can end only this way.
        if (until && (atMs >= *until || !isPressed(history_.front(), action, true, assignment))) {
            until.reset();
        }
    }
}

bool InputStateTracker::pressedIn(std::size_t snapshotIndex, InputAction action) const {
    return snapshotIndex < history_.size() && isPressed(history_[snapshotIndex], action, true, settings_.assignment);
}

ActionPress InputStateTracker::currentActionPress(InputAction action, bool ignoreHandled) const {
    if (history_.empty() || (!ignoreHandled && handledUntil_[actionIndex(action)])) {
        return ActionPress::released;
    }
    if (!pressedIn(0, action)) {
        return ActionPress::released;
    }
    return pressedIn(1, action) ? ActionPress::hold : ActionPress::tap;
}

void InputStateTracker::inputWasHandled(InputAction action, double durationMs) {
    // Counted from the newest sample: 200 ms set in the frame at 1000 ends with the first sample
    // at or after 1200, and an action still held then reads as a hold, not a tap.
    const double now = history_.empty() ? 0 : history_.front().atTime;
    handledUntil_[actionIndex(action)] = now + durationMs;
}

std::optional<TappedInput> InputStateTracker::inputTap() const {
    if (history_.empty()) {
        return std::nullopt;
    }
    const InputSnapshot& newest = history_.front();
    const InputSnapshot* previous = history_.size() > 1 ? &history_[1] : nullptr;
    for (const std::string& key : newest.keyboardState) {
        if (previous == nullptr || std::find(previous->keyboardState.begin(), previous->keyboardState.end(), key) ==
                                       previous->keyboardState.end()) {
            return TappedInput{TappedInput::Type::key, key, 0};
        }
    }
    const GamepadSlots noPads;
    const GamepadSlots& previousPads = previous != nullptr ? previous->gamepads : noPads;
    for (const auto& pad : newest.gamepads) {
        if (!pad) {
            continue;
        }
        for (std::size_t button = 0; button < pad->pressed.size(); ++button) {
            // Compared with every controller of the previous frame, since the result carries only
            // a button index: a button already down on one controller is not new when a second one
            // presses it.
            if (pad->pressed[button] && !anyPadPressed(previousPads, button)) {
                return TappedInput{TappedInput::Type::gamepadButtons, {}, static_cast<int>(button)};
            }
        }
        for (std::size_t axis = 0; axis < pad->axes.size(); ++axis) {
            if (std::abs(pad->axes[axis]) > axisPressThreshold && !anyPadDeflected(previousPads, axis)) {
                return TappedInput{TappedInput::Type::gamepadAxes, {}, static_cast<int>(axis)};
            }
        }
    }
    return std::nullopt;
}

} // namespace tw
