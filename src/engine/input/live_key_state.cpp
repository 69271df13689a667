// Held keys in press order, with the throttled forgetting on window resizes.
#include "engine/input/live_key_state.h"

#include "engine/input/key_names.h"

#include <algorithm>

namespace tw {

// Keeps held keys under their normalised names, so that press, auto-repeat and release of a key
// meet in one entry. Resizes empty the list through forgetAt, which also starts the throttle
// window. A resize inside that window stays pending until advanceTo finds it over.
bool LiveKeyState::keyDown(std::string_view keyValue, bool onNumpad) {
    auto name = keyNameOf(keyValue, onNumpad);
    if (!name) {
        return false;
    }
    if (std::find(held_.begin(), held_.end(), *name) == held_.end()) {
        held_.push_back(std::move(*name));
    }
    return true;
}

void LiveKeyState::keyUp(std::string_view keyValue, bool onNumpad) {
    const std::string name = normaliseKeyValue(keyValue, onNumpad);
    std::erase(held_, name);
}

void LiveKeyState::windowResized(double atMs) {
    if (!lastForgottenAt_ || atMs - *lastForgottenAt_ >= resizeForgetThrottleMs) {
        forgetAt(atMs);
    } else {
        resizePending_ = true;
    }
}

void LiveKeyState::advanceTo(double atMs) {
    // A pending resize implies an earlier forget, so the time is set here. With keys forgotten at
    // 0 and a resize at 60, the first call at 100 or later clears them.
    if (resizePending_ && atMs - *lastForgottenAt_ >= resizeForgetThrottleMs) {
        forgetAt(atMs);
    }
}

void LiveKeyState::forgetAt(double atMs) {
    held_.clear();
    lastForgottenAt_ = atMs;
    resizePending_ = false;
}

} // namespace tw
