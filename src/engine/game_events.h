// The one seam through which the simulation reports to the application: store actions and save requests.
#pragma once

#include "support/json_text.h"

#include <string>

namespace tw {

/// A store action as the application store receives it: slice name, "/", reducer name, and a payload.
struct StoreAction {
    std::string type;
    Json payload;

    Json toJson() const { return Json{{"type", type}, {"payload", payload}}; }
};

/// The engine never reaches into the store: it dispatches actions here, and asks here for the save-game
/// operation (which the application runs with the store's progress record).
class GameEvents {
public:
    virtual ~GameEvents() = default;
    virtual void dispatch(const StoreAction& action) = 0;
    virtual void saveGame() = 0;
};

/// Drops everything; for tests and tools that do not care.
class IgnoredGameEvents final : public GameEvents {
public:
    void dispatch(const StoreAction&) override {}
    void saveGame() override {}
};

} // namespace tw
