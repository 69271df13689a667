// Game events as the store actions they become: a type name and a JSON payload, for the store and for traces.
#pragma once

#include "engine/game_events.h"
#include "support/json_text.h"

#include <string>

namespace tw {

/// A store action as the application store receives it: slice name, "/", reducer name, and a payload.
struct StoreAction {
    std::string type;
    Json payload;

    Json toJson() const { return Json{{"type", type}, {"payload", payload}}; }
};

/// The event as its store action, the payload written as the store and the traces have always had it.
StoreAction storeActionOf(const GameEvent& event);

} // namespace tw
