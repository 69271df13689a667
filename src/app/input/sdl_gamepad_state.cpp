// The standard mapping's button and axis order over SDL's game-controller buttons and axes.
#include "app/input/sdl_gamepad_state.h"

#include <algorithm>
#include <array>

namespace tw {

namespace {

// A trigger counts as a pressed button once pulled this far, about where web platforms report it pressed.
constexpr double triggerPressedAt = 0.12;

// Standard-mapping buttons in index order; the triggers (6, 7) are axes in SDL and are filled in separately.
constexpr std::array<SDL_GameControllerButton, 17> standardButtons{
    SDL_CONTROLLER_BUTTON_A,
    SDL_CONTROLLER_BUTTON_B,
    SDL_CONTROLLER_BUTTON_X,
    SDL_CONTROLLER_BUTTON_Y,
    SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
    SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
    SDL_CONTROLLER_BUTTON_INVALID,
    SDL_CONTROLLER_BUTTON_INVALID,
    SDL_CONTROLLER_BUTTON_BACK,
    SDL_CONTROLLER_BUTTON_START,
    SDL_CONTROLLER_BUTTON_LEFTSTICK,
    SDL_CONTROLLER_BUTTON_RIGHTSTICK,
    SDL_CONTROLLER_BUTTON_DPAD_UP,
    SDL_CONTROLLER_BUTTON_DPAD_DOWN,
    SDL_CONTROLLER_BUTTON_DPAD_LEFT,
    SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
    SDL_CONTROLLER_BUTTON_GUIDE,
};

constexpr std::array<SDL_GameControllerAxis, 4> standardAxes{SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY,
                                                             SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY};

double axisFraction(Sint16 value) {
    return std::clamp(value / 32767.0, -1.0, 1.0);
}

} // namespace

GamepadState standardGamepadState(SDL_GameController* controller) {
    GamepadState state;
    state.pressed.resize(standardButtons.size());
    for (std::size_t i = 0; i < standardButtons.size(); ++i) {
        if (standardButtons[i] != SDL_CONTROLLER_BUTTON_INVALID) {
            state.pressed[i] = SDL_GameControllerGetButton(controller, standardButtons[i]) != 0;
        }
    }
    state.pressed[6] =
        axisFraction(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_TRIGGERLEFT)) > triggerPressedAt;
    state.pressed[7] =
        axisFraction(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_TRIGGERRIGHT)) > triggerPressedAt;
    for (SDL_GameControllerAxis axis : standardAxes) {
        state.axes.push_back(axisFraction(SDL_GameControllerGetAxis(controller, axis)));
    }
    return state;
}

double hatAxisValue(Uint8 hat) {
    constexpr std::array<Uint8, 8> clockwiseFromUp{SDL_HAT_UP,   SDL_HAT_RIGHTUP,  SDL_HAT_RIGHT, SDL_HAT_RIGHTDOWN,
                                                   SDL_HAT_DOWN, SDL_HAT_LEFTDOWN, SDL_HAT_LEFT,  SDL_HAT_LEFTUP};
    for (std::size_t i = 0; i < clockwiseFromUp.size(); ++i) {
        if (clockwiseFromUp[i] == hat) {
            return -1 + static_cast<double>(i) * 2 / 7;
        }
    }
    // What web platforms report for a pad at rest: one step beyond the last direction.
    return 1 + 2.0 / 7;
}

GamepadState rawGamepadState(SDL_Joystick* joystick) {
    GamepadState state;
    const int buttons = std::max(0, SDL_JoystickNumButtons(joystick));
    for (int i = 0; i < buttons; ++i) {
        state.pressed.push_back(SDL_JoystickGetButton(joystick, i) != 0);
    }
    const int axes = std::max(0, SDL_JoystickNumAxes(joystick));
    for (int i = 0; i < axes; ++i) {
        state.axes.push_back(axisFraction(SDL_JoystickGetAxis(joystick, i)));
    }
    const int hats = std::max(0, SDL_JoystickNumHats(joystick));
    for (int i = 0; i < hats; ++i) {
        state.axes.push_back(hatAxisValue(SDL_JoystickGetHat(joystick, i)));
    }
    return state;
}

} // namespace tw
