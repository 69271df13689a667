// Running an action-tap binding for one frame.
#include "engine/input/action_tap_binding.h"

namespace tw {

// Lets one tap through per call: the scan ends at the first tapped action, whatever the handler
// answers.
void runActionTapBinding(InputStateTracker& tracker, std::span<const InputAction> actions,
                         const std::function<bool(InputAction)>& handler) {
    for (InputAction action : actions) {
        if (tracker.currentActionPress(action) != ActionPress::tap) {
            continue;
        }
        // False means used, so untapped actions in the list are marked too.
        if (!handler(action)) {
            for (InputAction each : actions) {
                tracker.inputWasHandled(each);
            }
        }
        return;
    }
}

} // namespace tw
