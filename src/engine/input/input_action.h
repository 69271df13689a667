// The named input actions every input turns into, in their fixed order, and the direction actions' geometry.
#pragma once

#include "campaign/geometry.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace tw {

/// In the fixed order wherever all actions are visited.
enum class InputAction {
    jump,
    fire,
    carry,
    swop,
    swopTibbit,
    swopWendle,
    hold,
    cycleSprites,
    toggleCrtFilter,
    cycleResolution,
    toggleShowFps,
    rotateCameraClockwise,
    rotateCameraAnticlockwise,
    menu_select,
    menu_openOrExit,
    menu_exit,
    map,
    away,
    towards,
    left,
    right,
    lookShift,
    lookUp,
    lookDown,
    lookLeft,
    lookRight,
    pageUp,
    pageDown,
    home,
    end,
};

inline constexpr std::size_t inputActionCount = static_cast<std::size_t>(InputAction::end) + 1;

/// Every action in the fixed order.
extern const std::array<InputAction, inputActionCount> allInputActions;

inline constexpr std::size_t actionIndex(InputAction action) {
    return static_cast<std::size_t>(action);
}

/// The action's name as settings and scripts write it ("swop.tibbit" for swopTibbit).
std::string_view inputActionName(InputAction action);
std::optional<InputAction> parseInputAction(std::string_view name);

/// Which list of analogue axes a direction action reads.
enum class InputAxis { x, y, xLook, yLook };

/// A direction action: the axis it reads, the sign an axis value needs to press it, and its world direction.
struct DirectionAction {
    InputAction action;
    InputAxis axis;
    double sign;
    Direction direction;
};

/// `left`, `right`, `towards`, `away`, then the four look actions.
extern const std::array<DirectionAction, 8> directionActions;

/// The entry of `directionActions` for `action`, none when it is not a direction action.
const DirectionAction* findDirectionAction(InputAction action);

/// The four movement directions in the order the direction vector reads them.
inline constexpr std::array<InputAction, 4> movementActions{InputAction::away, InputAction::towards, InputAction::left,
                                                            InputAction::right};

inline constexpr std::array<InputAction, 4> lookActions{InputAction::lookUp, InputAction::lookDown,
                                                        InputAction::lookLeft, InputAction::lookRight};

inline bool isMovementAction(InputAction action) {
    return action == InputAction::away || action == InputAction::towards || action == InputAction::left ||
           action == InputAction::right;
}

} // namespace tw
