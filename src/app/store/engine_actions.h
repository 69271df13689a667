// The simulation's store actions, which reach the application as a type name and a JSON payload, read once
// into the store's typed actions.
#pragma once

#include "app/store/action.h"
#include "engine/game_events.h"

namespace tw::store {

/// The typed action for one the engine dispatched. A reincarnation point is taken as the whole saved-game record
/// it carries. Throws for a type the store has no action for, or a payload not of its action's shape.
Action actionFromEngine(const StoreAction& engineAction);

} // namespace tw::store
