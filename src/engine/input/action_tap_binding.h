// The action-tap binding that keyboard-driven parts of the user interface run once per frame.
#pragma once

#include "engine/input/input_state_tracker.h"

#include <functional>
#include <span>

namespace tw {

/// Calls `handler` with the first of `actions` (in order) that reads "tap", then marks every one of `actions`
/// handled, unless the handler answers true: it did not use the press, which stays visible to later readers.
/// A disabled binding is one its owner does not run.
void runActionTapBinding(InputStateTracker& tracker, std::span<const InputAction> actions,
                         const std::function<bool(InputAction)>& handler);

} // namespace tw
