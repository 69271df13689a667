// Names and geometry of the input actions.
#include "engine/input/input_action.h"

namespace tw {

namespace {

// Holds the tables that turn actions into names, names into actions, and direction actions into
// axes and vectors. The name table is indexed by enum value in both directions, so its order must
// match InputAction line by line; a swapped pair would silently rename two actions in stored
// settings.
constexpr std::array<std::string_view, inputActionCount> actionNames{
    "jump",
    "fire",
    "carry",
    "swop",
    "swop.tibbit",
    "swop.wendle",
    "hold",
    "cycleSprites",
    "toggleCrtFilter",
    "cycleResolution",
    "toggleShowFps",
    "rotateCameraClockwise",
    "rotateCameraAnticlockwise",
    "menu_select",
    "menu_openOrExit",
    "menu_exit",
    "map",
    "away",
    "towards",
    "left",
    "right",
    "lookShift",
    "lookUp",
    "lookDown",
    "lookLeft",
    "lookRight",
    "pageUp",
    "pageDown",
    "home",
    "end",
};

constexpr std::array<InputAction, inputActionCount> makeAllActions() {
    std::array<InputAction, inputActionCount> actions{};
    for (std::size_t i = 0; i < inputActionCount; ++i) {
        // Valid because the enumerators have no explicit values and so run from 0 to `end` without
        // gaps.
        actions[i] = static_cast<InputAction>(i);
    }
    return actions;
}

} // namespace

const std::array<InputAction, inputActionCount> allInputActions = makeAllActions();

// Look actions borrow the movement directions' unit vectors: up looks away, down looks towards.
const std::array<DirectionAction, 8> directionActions{{
    {InputAction::left, InputAxis::x, -1, Direction::left},
    {InputAction::right, InputAxis::x, +1, Direction::right},
    {InputAction::towards, InputAxis::y, +1, Direction::towards},
    {InputAction::away, InputAxis::y, -1, Direction::away},
    {InputAction::lookLeft, InputAxis::xLook, -1, Direction::left},
    {InputAction::lookRight, InputAxis::xLook, +1, Direction::right},
    {InputAction::lookUp, InputAxis::yLook, +1, Direction::away},
    {InputAction::lookDown, InputAxis::yLook, -1, Direction::towards},
}};

std::string_view inputActionName(InputAction action) {
    return actionNames[actionIndex(action)];
}

// Exact, case-sensitive search: "swop.tibbit" matches at index 4 and gives swopTibbit, while
// "swopTibbit" gives none.
std::optional<InputAction> parseInputAction(std::string_view name) {
    for (std::size_t i = 0; i < inputActionCount; ++i) {
        if (actionNames[i] == name) {
            return static_cast<InputAction>(i);
        }
    }
    return std::nullopt;
}

// The pointer refers to the static table, so callers need not own or free it. Actions without a
// direction, such as jump, give null.
const DirectionAction* findDirectionAction(InputAction action) {
    for (const auto& entry : directionActions) {
        if (entry.action == action) {
            return &entry;
        }
    }
    return nullptr;
}

} // namespace tw
