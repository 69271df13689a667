// The pressed test of one action in one snapshot.
#include "engine/input/input_pressed.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tw {

namespace {

// The order is the decoding table of decodeHat(): clockwise from up, with y pointing down. Entry 2
// is right and entry 4 is down, so reordering changes what the pad means.
constexpr std::array<Xy, 8> hatDirections{{{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}}};

bool keyHeld(const InputSnapshot& snapshot, const InputPresses& presses) {
    return std::any_of(presses.keys.begin(), presses.keys.end(), [&](const std::string& key) {
        return std::find(snapshot.keyboardState.begin(), snapshot.keyboardState.end(), key) !=
               snapshot.keyboardState.end();
    });
}

// An assignment may name a button this controller does not have, so the index is checked at both
// ends before it is used.
bool buttonHeld(const GamepadState& pad, const InputPresses& presses) {
    return std::any_of(presses.gamepadButtons.begin(), presses.gamepadButtons.end(), [&](int button) {
        return button >= 0 && static_cast<std::size_t>(button) < pad.pressed.size() && pad.pressed[button];
    });
}

// nullptr means the controller lacks the axis, which differs from an axis resting at 0. The
// pointer refers into `pad` and lasts no longer than its axis list.
const double* axisValue(const GamepadState& pad, int axis) {
    if (axis < 0 || static_cast<std::size_t>(axis) >= pad.axes.size()) {
        return nullptr;
    }
    return &pad.axes[axis];
}

// Anything but `x` reads the vertical part, so look axes must not be passed in; the
// isMovementAction() test in isPressed() keeps them out.
double alongAxis(const Xy& v, InputAxis axis) {
    return axis == InputAxis::x ? v.x : v.y;
}

} // namespace

Xy decodeHat(double value) {
    // Spreads -1 to 1 over the indexes 0 to 7 and rounds to the nearest. A value of -1 gives
    // floor(0.5) = 0, up; 1 gives floor(7.5) = 7, up-left; 1.29 gives 8, which the range check
    // turns into no direction.
    const double index = std::floor((value + 1) * 3.5 + 0.5);
    if (index < 0 || index > 7) {
        return {0, 0};
    }
    return hatDirections[static_cast<std::size_t>(index)];
}

bool isPressed(const InputSnapshot& snapshot, InputAction action, bool withAxes, const InputAssignment& assignment) {
    if (snapshot.hudInputState.isPressed(action)) {
        return true;
    }
    const InputPresses& presses = assignment.pressesOf(action);
    if (keyHeld(snapshot, presses)) {
        return true;
    }
    const DirectionAction* direction = findDirectionAction(action);
    for (const auto& slot : snapshot.gamepads) {
        if (!slot) {
            continue;
        }
        if (buttonHeld(*slot, presses)) {
            return true;
        }
        if (direction == nullptr) {
            continue;
        }
        // The radial pad is read even when `withAxes` is false, because it stands for digital
        // buttons.
        if (isMovementAction(action)) {
            for (int axis : assignment.radialAxes.xy) {
                const double* value = axisValue(*slot, axis);
                // A diagonal such as (1, -1) has a full component on both axes, so it presses a
                // horizontal and a vertical action together.
                if (value != nullptr &&
                    alongAxis(decodeHat(*value), direction->axis) * direction->sign > axisPressThreshold) {
                    return true;
                }
            }
        }
        if (withAxes) {
            for (int axis : assignment.axisList(direction->axis)) {
                const double* value = axisValue(*slot, axis);
                // The sign folds both directions into one test: with a sign of -1, a value of -0.8
                // becomes 0.8 and presses, while exactly 0.5 does not.
                if (value != nullptr && *value * direction->sign > axisPressThreshold) {
                    return true;
                }
            }
        }
    }
    return false;
}

} // namespace tw
