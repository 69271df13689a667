// Reading an SDL controller or joystick as the buttons and axes of a gamepad.
#pragma once

#include "engine/input/input_snapshot.h"

#include <SDL2/SDL.h>

namespace tw {

/// Buttons 0-16 and axes 0-3 of the W3C standard mapping (triggers become buttons 6 and 7).
GamepadState standardGamepadState(SDL_GameController* controller);

/// The joystick's own buttons and axes; each hat follows the axes as one radial axis (-1 up, stepping by 2/7
/// clockwise; above 1 at rest).
GamepadState rawGamepadState(SDL_Joystick* joystick);

/// A hat position as a radial axis value, the form the hat decoding reads.
double hatAxisValue(Uint8 hat);

} // namespace tw
