// Marking items as acted on and recording collisions, both scoped to one sub-step's room time.
#include "engine/acted_on.h"

namespace tw {

void markActedOn(ItemInPlay& item, double roomTime, const ItemInPlay* actor, bool inXY, bool inZ) {
    ActedOnAt& acted = item.state.actedOnAt;
    // The stamp makes the reset lazy: the first mark at a new room time drops what an earlier one
    // left.
    if (acted.roomTime != roomTime) {
        acted.roomTime = roomTime;
        acted.by.clear();
        acted.actedInXY = false;
        acted.actedInZ = false;
    }
    if (actor) {
        acted.by.insert(*actor);
    }
    // Flags only accumulate within one room time: an XY mark followed by a Z mark leaves both
    // true.
    acted.actedInXY = acted.actedInXY || inXY;
    acted.actedInZ = acted.actedInZ || inZ;
}

void recordCollision(ItemInPlay& item, double roomTime, const ItemInPlay& other) {
    // collidedWith lives in the free state, so other items have nowhere to record this.
    if (!item.state.free) {
        return;
    }
    CollidedWith& collided = item.state.free->collidedWith;
    if (collided.roomTime != roomTime) {
        collided.roomTime = roomTime;
        collided.by.clear();
    }
    collided.by.insert(other);
}

bool wasActedOnInXY(const ItemInPlay& item, double roomTime) {
    // Old flags stay set until the next mark, so the stamp must match too.
    return item.state.actedOnAt.roomTime == roomTime && item.state.actedOnAt.actedInXY;
}

bool wasActedOnInZ(const ItemInPlay& item, double roomTime) {
    return item.state.actedOnAt.roomTime == roomTime && item.state.actedOnAt.actedInZ;
}

} // namespace tw
