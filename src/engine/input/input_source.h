// The one seam through which input reaches the tracker, whether a person, a controller or a script drives it.
#pragma once

#include "engine/input/input_snapshot.h"
#include "engine/input/live_key_state.h"

namespace tw {

/// Everything the tracker samples: the live key state, the touch input state and the connected controllers.
struct RawInput {
    LiveKeyState keys;
    HudInputState hud;
    GamepadSlots gamepads;
};

/// Feeds raw input. The tracker polls its source once per frame, first thing, with the frame's time; a source
/// applies there everything that happened up to that time, so all readers of one frame see the same input.
class InputSource {
public:
    virtual ~InputSource() = default;
    virtual void pollInto(RawInput& raw, double atMs) = 0;
};

} // namespace tw
