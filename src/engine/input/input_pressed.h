// Whether an action is pressed in one snapshot under an input assignment, and the decoding of radial pads.
#pragma once

#include "campaign/geometry.h"
#include "engine/input/input_assignment.h"
#include "engine/input/input_snapshot.h"

namespace tw {

/// Deflection an axis needs beyond which it presses a direction action.
inline constexpr double axisPressThreshold = 0.5;

/// A directional pad reported as one axis: values -1 to 1 in eight steps from up clockwise, as (x, y) with y
/// pointing down; anything else (a pad at rest reports a value above 1) gives (0, 0).
Xy decodeHat(double value);

/// Pressed by the on-screen controls, a key, a controller button, a radial pad (movement directions only) or,
/// when `withAxes`, an analogue axis pushed past the threshold (direction actions only).
bool isPressed(const InputSnapshot& snapshot, InputAction action, bool withAxes, const InputAssignment& assignment);

} // namespace tw
