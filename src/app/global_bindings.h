// The game page's global key bindings: the main menu, pause, map, frame-rate readout and display keys.
#pragma once

#include "app/store/store.h"
#include "engine/input/input_state_tracker.h"

#include <functional>

namespace tw::app {

/// Runs each binding once for the frame (after the tracker sampled, before the game reads it); a press a binding
/// uses is marked handled. `closeWindow` is run first on the menu key when the campaign came from a "data:"
/// launch parameter.
void runGlobalBindings(InputStateTracker& tracker, store::Store& store, const std::function<void()>& closeWindow);

} // namespace tw::app
