// A virtual game controller with the standard mapping's axes and buttons, for tests that plug one in.
#pragma once

#include <SDL.h>

namespace tw::testing {

/// Attaches the controller and returns its device index (negative on failure, with SDL_GetError set).
inline int attachVirtualController() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "test controller";
    return SDL_JoystickAttachVirtualEx(&desc);
}

} // namespace tw::testing
