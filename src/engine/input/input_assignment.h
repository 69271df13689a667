// The input assignment: which keys, controller buttons and axes press each input action.
#pragma once

#include "engine/input/input_action.h"
#include "support/json_text.h"

#include <array>
#include <string>
#include <vector>

namespace tw {

/// The keys (key names) and controller buttons (standard indexes) that press one action.
struct InputPresses {
    std::vector<std::string> keys;
    std::vector<int> gamepadButtons;
    friend bool operator==(const InputPresses&, const InputPresses&) = default;
};

/// Analogue axis indexes for movement (x, y) and looking (xLook, yLook).
struct InputAxes {
    std::vector<int> x;
    std::vector<int> y;
    std::vector<int> xLook;
    std::vector<int> yLook;
    friend bool operator==(const InputAxes&, const InputAxes&) = default;
};

/// Directional pads that a controller reports as one axis (read by hat decoding).
struct RadialAxes {
    std::vector<int> xy;
    friend bool operator==(const RadialAxes&, const RadialAxes&) = default;
};

/// Default-constructed it is the empty assignment: every list empty. One input may press several actions.
struct InputAssignment {
    std::array<InputPresses, inputActionCount> presses;
    InputAxes axes;
    RadialAxes radialAxes;
    friend bool operator==(const InputAssignment&, const InputAssignment&) = default;

    InputPresses& pressesOf(InputAction action) { return presses[actionIndex(action)]; }
    const InputPresses& pressesOf(InputAction action) const { return presses[actionIndex(action)]; }
    std::vector<int>& axisList(InputAxis axis);
    const std::vector<int>& axisList(InputAxis axis) const;
};

/// {"presses": {action: {"keys", "gamepadButtons"}}, "axes": {"x", "y", "xLook", "yLook"}, "radialAxes": {"xy"}},
/// every action present, in the fixed order.
Json inputAssignmentToJson(const InputAssignment& assignment);

/// Reads the form written by inputAssignmentToJson; actions or lists it lacks are empty. Throws with the path of
/// the first bad value (an unknown action, a key that is not text, a negative index).
InputAssignment inputAssignmentFromJson(const Json& json);

} // namespace tw
