// The room's box-setting operation: every change of an item's box goes through here.
#pragma once

#include "world_state/item_in_play.h"
#include "world_state/room_state.h"

namespace tw {

/// Sets the box, stamps the item with the room's increased progression and updates the spatial index.
void setBox(RoomState& room, ItemInPlay& item, const Box& box);

/// As setBox, but does nothing when the box is unchanged.
void setBoxIfChanged(RoomState& room, ItemInPlay& item, const Box& box);

} // namespace tw
