// tickRoom: one sub-step of the controlled character's room.
#pragma once

#include "world_state/item_in_play.h"

namespace tw {

struct Simulation;

void tickRoom(Simulation& sim, double deltaMS);

/// Lifts first, then the characters, monsters, everything else, and the fixed structure last.
int tickClass(const ItemInPlay& item);

} // namespace tw
