// Snapping and rounding of item boxes after each sub-step.
#include "engine/resting_items.h"

#include "engine/acted_on.h"
#include "engine/room_boxes.h"
#include "world_state/hashes.h"
#include "world_state/spatial_index.h"
#include "world_state/type_predicates.h"

#include <cmath>

namespace tw {

void snapItemBoxes(RoomState& room, std::int64_t progressionBefore) {
    for (const auto& owned : room.items) {
        // setBox stamps an item with the increased progression, so a stamp at or below
        // `progressionBefore` means its box has not been set since then.
        if (owned->state.movedOrResizedOnProgression <= progressionBefore) {
            continue;
        }
        // Snapping works on a copy so that the change goes through setBox, which also stamps the
        // item and updates the index.
        Box snapped = owned->state.box;
        if (snapBox(snapped)) {
            setBox(room, *owned, snapped);
        }
    }
}

void roundRestingItems(RoomState& room) {
    for (const auto& owned : room.items) {
        ItemInPlay& item = *owned;
        if (!isFreeItem(item) || wasActedOnInXY(item, room.roomTime)) {
            continue;
        }
        const Box& box = item.state.box;
        const bool actedInZ = wasActedOnInZ(item, room.roomTime);
        const bool xyWhole = std::floor(box.x) == box.x && std::floor(box.y) == box.y;
        const bool zWhole = std::floor(box.z) == box.z;
        // A fractional height does not count against an item acted on in z, since its z is left
        // alone below: x 10.7 with z 3.2 becomes x 11 with z still 3.2.
        if (xyWhole && (zWhole || actedInZ)) {
            continue;
        }
        Box target = box;
        target.x = roundHalfUp(box.x);
        target.y = roundHalfUp(box.y);
        if (!actedInZ) {
            target.z = roundHalfUp(box.z);
        }
        // The axes are tested together, so a blocked item keeps its whole fractional position and
        // is tried again on the next call.
        const bool blocked = anyCollision(room.spatialIndex, target, &item,
                                          [&](const ItemInPlay& other) { return isSolid(other, &item); });
        if (!blocked) {
            setBox(room, item, target);
        }
    }
}

} // namespace tw
