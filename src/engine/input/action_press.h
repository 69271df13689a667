// How an action reads in the current frame: just pressed, held since an earlier frame, or up.
#pragma once

#include <string_view>

namespace tw {

enum class ActionPress { tap, hold, released };

/// "tap", "hold" or "released".
constexpr std::string_view actionPressName(ActionPress press) {
    switch (press) {
    case ActionPress::tap:
        return "tap";
    case ActionPress::hold:
        return "hold";
    case ActionPress::released:
        return "released";
    }
    return "released";
}

} // namespace tw
