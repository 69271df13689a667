// What every per-item behaviour of a sub-step is called with.
#pragma once

#include "engine/mechanic_result.h"
#include "world_state/item_in_play.h"
#include "world_state/room_state.h"

#include <optional>

namespace tw {

struct Simulation;

struct ItemTick {
    ItemInPlay& item;
    RoomState& room;
    Simulation& sim;
    double deltaMS;
};

/// Returns a mechanic result, or nothing for behaviours that act directly (or have nothing to do).
using TickBehaviour = std::optional<MechanicResult> (*)(const ItemTick& tick);

} // namespace tw
