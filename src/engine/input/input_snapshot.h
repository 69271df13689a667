// One frame's sample of every input: held keys, the on-screen controls and each controller's buttons and axes.
#pragma once

#include "campaign/geometry.h"
#include "engine/input/input_action.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace tw {

/// A connected controller's buttons and axes under the indexes it reports (the standard mapping when it has one).
struct GamepadState {
    std::vector<bool> pressed;
    std::vector<double> axes;
    friend bool operator==(const GamepadState&, const GamepadState&) = default;
};

/// Written by the on-screen controls (and by scripted input): a pressed flag per action, the on-screen
/// joystick's world direction and the look offsets dragged on the screen (read and reset by the room scroller).
struct HudInputState {
    std::array<bool, inputActionCount> pressed{};
    Xyz directionVector;
    Xyz lookVector;

    bool isPressed(InputAction action) const { return pressed[actionIndex(action)]; }
    void setPressed(InputAction action, bool down) { pressed[actionIndex(action)] = down; }
};

/// Controller slots in slot order; an empty slot is a controller that is not connected.
using GamepadSlots = std::vector<std::optional<GamepadState>>;

struct InputSnapshot {
    std::vector<std::string> keyboardState;
    HudInputState hudInputState;
    GamepadSlots gamepads;
    double atTime = 0;
};

} // namespace tw
