// Switches: toggling one (in the room or in the store) and the touch that toggles it.
#pragma once

#include "engine/touch.h"
#include "world_state/id_set.h"
#include "world_state/item_in_play.h"
#include "world_state/room_state.h"

namespace tw {

struct Simulation;

/// Flips an "in-room" switch and applies its modifications with the new setting; an "in-store" switch
/// toggles its user setting through the store instead.
void toggleSwitch(Simulation& sim, ItemInPlay& switchItem, RoomState& room, IdSet& visited);

/// Anything touching a switch toggles it, unless something already touched it within the last 100 ms.
void onSwitchTouch(const Touch& touch);

} // namespace tw
