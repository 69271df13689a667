// A mirror turns the way the push would spin it about its centre: the sign of the cross product of where
// the contact is (relative to the centre) and the mover's movement.
#include "engine/mechanics/mirror.h"

#include "engine/vector_math.h"

#include <algorithm>

namespace tw {

namespace {

constexpr double reflipAfterMs = 100;

double overlapCentre(double aStart, double aEnd, double bStart, double bEnd) {
    return (std::max(aStart, bStart) + std::min(aEnd, bEnd)) / 2;
}

} // namespace

void onMirrorTouch(const Touch& touch) {
    ItemInPlay& mirror = touch.touchedItem;
    auto* state = statePart<MirrorState>(mirror);
    if (!state) {
        return;
    }
    const double now = touch.room.roomTime;
    const double previous = state->lastFlippedAtRoomTime;
    state->lastFlippedAtRoomTime = now;
    if (now - previous < reflipAfterMs) {
        return;
    }
    const Box& a = mirror.state.box;
    const Box& b = touch.movingItem.state.box;
    const double cx = overlapCentre(a.x, a.x + a.xd, b.x, b.x + b.xd);
    const double cy = overlapCentre(a.y, a.y + a.yd, b.y, b.y + b.yd);
    const Xyz centre = boxCentre(a);
    const double turn = (cx - centre.x) * touch.movementVector.y - (cy - centre.y) * touch.movementVector.x;
    state->orientation = state->orientation == Direction::awayLeft ? Direction::awayRight : Direction::awayLeft;
    state->flipDirection = turn < 0 ? FlipDirection::anticlockwise : FlipDirection::clockwise;
    state->flippedAtRoomTime = now;
}

} // namespace tw
