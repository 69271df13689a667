// Each global binding is an action-tap binding of its own, enabled or not by the store's state.
#include "app/global_bindings.h"

#include "app/store/actions.h"
#include "app/store/selectors.h"
#include "app/store/thunks.h"
#include "engine/input/action_tap_binding.h"

namespace tw::app {

namespace {

// Turns presses of the global keys into store changes, one binding after another within the frame.
// A disabled binding returns before looking at the tracker, so its press is left for others. The
// effect is called during the tap check itself, which is why it can be held by reference.
void bind(InputStateTracker& tracker, bool disabled, InputAction action, const std::function<void()>& effect) {
    if (disabled) {
        return;
    }
    const InputAction actions[] = {action};
    runActionTapBinding(tracker, actions, [&effect](InputAction) {
        effect();
        return false;
    });
}

} // namespace

void runGlobalBindings(InputStateTracker& tracker, store::Store& store, const std::function<void()>& closeWindow) {
    namespace actions = store::actions;
    // Functions rather than stored flags: each bind call reads the store afresh, so a menu opened
    // by the first binding is already seen by the ones after it.
    const auto assigning = [&store] { return store::selectAssigningInput(store.getState()); };
    const auto anyMenu = [&store] { return store::selectAnyMenuOpen(store.getState()); };

    bind(tracker, assigning(), InputAction::menu_openOrExit, [&] {
        // The callback may be empty, and the menu press is dispatched whether or not the window
        // was asked to close.
        if (store.environment().launchParameters.campaignFromData() && closeWindow) {
            closeWindow();
        }
        store.dispatch(actions::menuOpenOrExitPressed(true));
    });
    // Works only while a menu is open, the reverse of the frame-rate key below; the remaining keys
    // are off only while an input is being assigned.
    bind(tracker, !anyMenu(), InputAction::menu_exit, [&] { store.dispatch(actions::menuOpenOrExitPressed(false)); });
    bind(tracker, anyMenu(), InputAction::toggleShowFps,
         [&] { store.dispatch(actions::toggleUserSetting("showFps")); });
    bind(tracker, assigning(), InputAction::hold, [&] { store.dispatch(actions::holdPressed(actions::Hold::toggle)); });
    bind(tracker, assigning(), InputAction::map, [&] { store.dispatch(actions::mapPressed()); });
    bind(tracker, assigning(), InputAction::cycleSprites, [&] { store::cycleSpritesOption(store); });
    bind(tracker, assigning(), InputAction::toggleCrtFilter,
         [&] { store.dispatch(actions::toggleUserSetting("displaySettings.crtFilter")); });
    bind(tracker, assigning(), InputAction::cycleResolution, [&] { store.dispatch(actions::setEmulatedResolution()); });
}

} // namespace tw::app
