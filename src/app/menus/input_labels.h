// An action's inputs as the dialogs show them: keys sorted and labelled, then controller buttons and axes, with
// a flashing block while the action is being assigned.
#pragma once

#include "engine/input/input_assignment.h"
#include "render/ui/dialog_content.h"

#include <optional>
#include <string>
#include <vector>

namespace tw::menus {

/// What an assignment in progress has collected so far.
struct CollectedInputs {
    InputAction action = InputAction::jump;
    std::vector<std::string> keys;
    std::vector<int> gamepadButtons;
    std::vector<int> axes;
};

struct InputLabelColours {
    ui::Rgb text = 0xffffff;
    /// "Cursor", "Numpad" and the "F" of function keys.
    ui::Rgb dim = 0x808080;
};

/// Keys first (ordinary, then arrows, then keypad; by label length, then alphabetically), then 🕹-prefixed
/// buttons and the axes of the action's axis. The inputs of `without` (keys and buttons) are left out.
std::vector<ui::Span> inputSpans(const InputAssignment& assignment, const std::optional<CollectedInputs>& assigning,
                                 InputAction action, std::optional<InputAction> without,
                                 const InputLabelColours& colours, double timeMs);

/// The keys in the order they are shown.
std::vector<std::string> sortedKeys(std::vector<std::string> keys);

} // namespace tw::menus
