// tickItem: one item within a sub-step.
#pragma once

#include "world_state/item_in_play.h"
#include "world_state/room_state.h"

namespace tw {

struct Simulation;

void tickItem(Simulation& sim, RoomState& room, ItemInPlay& item, double deltaMS);

/// False for fixed items without behaviours (walls, floors, blocks, door parts): their tick does nothing.
bool hasTickWork(const ItemInPlay& item);

} // namespace tw
