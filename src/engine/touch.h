// The record handed to touch handlers when a moving item comes to overlap another.
#pragma once

#include "world_state/item_in_play.h"
#include "world_state/room_state.h"

namespace tw {

struct Simulation;

struct Touch {
    ItemInPlay& movingItem;
    ItemInPlay& touchedItem;
    /// The mover's displacement so far in this move.
    Xyz movementVector;
    Simulation& sim;
    RoomState& room;
    double deltaMS;
};

using TouchHandler = void (*)(const Touch& touch);

} // namespace tw
