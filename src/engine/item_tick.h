// What every per-item behaviour of a sub-step is called with.
#pragma once

#include "engine/mechanic_result.h"
#include "world_state/item_in_play.h"
#include "world_state/room_state.h"

namespace tw {

struct Simulation;

struct ItemTick {
    ItemInPlay& item;
    RoomState& room;
    Simulation& sim;
    double deltaMS;
};

/// Adds what the behaviour decides to the item's results of the sub-step; behaviours that act directly (or have
/// nothing to do) leave them as they are.
using TickBehaviour = void (*)(const ItemTick& tick, MechanicResults& results);

} // namespace tw
