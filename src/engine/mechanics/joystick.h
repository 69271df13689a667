// The joystick: pushing it steers the room's `charles` figures the way it was pushed.
#pragma once

#include "engine/touch.h"

namespace tw {

void onJoystickTouch(const Touch& touch);

} // namespace tw
