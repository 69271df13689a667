// Setting item boxes with the progression stamp and spatial index update.
#include "engine/room_boxes.h"

namespace tw {

void setBox(RoomState& room, ItemInPlay& item, const Box& box) {
    item.state.box = box;
    item.state.movedOrResizedOnProgression = ++room.progression;
    // Timers never enter the index, and an item already taken out of the room has no cells to update.
    if (room.spatialIndex.contains(item)) {
        room.spatialIndex.updateItemSpatialIndex(item);
    }
}

void setBoxIfChanged(RoomState& room, ItemInPlay& item, const Box& box) {
    if (item.state.box != box) {
        setBox(room, item, box);
    }
}

} // namespace tw
