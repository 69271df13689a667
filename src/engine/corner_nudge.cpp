// The corner nudge: two sensor slabs ahead of the subject's leading face, one at each end of its width,
// compare how strongly each end is blocked, and a footing check keeps walkers from being nudged off edges.
#include "engine/corner_nudge.h"

#include "engine/push_rules.h"
#include "engine/vector_math.h"
#include "world_state/spatial_index.h"
#include "world_state/type_predicates.h"

#include <algorithm>
#include <cmath>

namespace tw {

namespace {

// Finds a sideways slide for a subject whose move along one axis was stopped. Two thin boxes ahead
// of its leading face, one at each end, are rated by the strongest class they overlap, and the
// slide goes towards the lower rating. The order of the values therefore matters: strongestClass
// takes the largest and cornerNudge compares the two. Equal ratings, or neverNudgeAround at either
// end, give no nudge.
enum BlockClass { clear = 0, doorFrame = 1, pushable = 2, solid = 3, neverNudgeAround = 4 };

int blockClass(const ItemInPlay& subject, const ItemInPlay& item) {
    if (&item == &subject || !isSolid(item, &subject)) {
        return clear;
    }
    if (item.type == ItemType::doorFrame) {
        return doorFrame;
    }
    if (canPush(subject, item, false)) {
        return pushable;
    }
    if (item.type == ItemType::joystick || item.type == ItemType::switchItem || item.type == ItemType::mirror) {
        return neverNudgeAround;
    }
    return solid;
}

int strongestClass(const ItemInPlay& subject, const Box& sensor, const RoomState& room) {
    int strongest = clear;
    room.spatialIndex.visitNeighbourhood(sensor, &subject, [&](ItemInPlay& item) {
        if (boxesOverlap(sensor, item.state.box)) {
            strongest = std::max(strongest, blockClass(subject, item));
        }
        return false;
    });
    return strongest;
}

// For a character, deadly items do not count as ground, so it is not slid out over one. For other
// subjects they do.
bool hasGround(const ItemInPlay& subject, const Box& cube, const RoomState& room) {
    const bool character = isCharacter(subject);
    return anyCollision(room.spatialIndex, cube, &subject, [&](const ItemInPlay& item) {
        return isSolid(item, &subject) && !(character && isDeadly(item));
    });
}

} // namespace

std::optional<Xyz> cornerNudge(const ItemInPlay& subject, const Box& startBox, const Xyz& delta,
                               std::span<ItemInPlay* const> touched, const RoomState& room, double deltaMS) {
    const bool alongX = std::abs(delta.x) >= tolerance;
    const bool alongY = std::abs(delta.y) >= tolerance;
    // Equal flags mean a diagonal move or no horizontal move at all; neither has a single leading
    // face to sense from.
    if (touched.empty() || alongX == alongY) {
        return std::nullopt;
    }
    const Box& box = subject.state.box;
    const double dx = box.x - startBox.x;
    const double dy = box.y - startBox.y;
    // Goes on only if the subject has hardly moved for the time passed. The max avoids dividing by
    // zero, and the negated test makes a NaN end here too.
    if (!(std::abs((dx * dx + dy * dy) / std::max(deltaMS, tolerance)) < tolerance)) {
        return std::nullopt;
    }
    const Axis a = alongX ? Axis::x : Axis::y;
    const Axis f = perpendicularAxis(a);
    const bool standing = subject.state.free && subject.state.free->standingOn;
    const bool touchedDoorFrame =
        std::any_of(touched.begin(), touched.end(), [](const ItemInPlay* t) { return t->type == ItemType::doorFrame; });
    // The share of the width each sensor covers. For a subject 12 wide that is 5 when standing, 1
    // at a door frame and 6 when falling. Otherwise in the air it is all 12, so both slabs
    // coincide, rate the same and give no nudge.
    double fraction = 5.0 / 12;
    if (touchedDoorFrame) {
        fraction = 1.0 / 12;
    } else if (!standing) {
        fraction = subject.state.vels.get(VelocityKind::gravity).z < 0 ? 6.0 / 12 : 1;
    }

    const double movement = component(delta, a);
    const double slabStartOnA = movement < 0 ? start(box, a) - 0.1 : farEnd(box, a);
    const double width = extent(box, f);
    const double endWidth = fraction * width;
    Box slab;
    setComponentOfBox(slab, a, slabStartOnA, 0.1);
    slab.z = box.z;
    // In the air just a sliver at the base is sensed, so things higher up beside the body do not
    // count.
    slab.zd = standing ? box.zd : 0.0001;

    Box lowSlab = slab;
    setComponentOfBox(lowSlab, f, start(box, f), endWidth);
    Box highSlab = slab;
    setComponentOfBox(highSlab, f, farEnd(box, f) - endWidth, endWidth);
    const int lowClass = strongestClass(subject, lowSlab, room);
    const int highClass = strongestClass(subject, highSlab, room);
    if (lowClass == neverNudgeAround || highClass == neverNudgeAround || lowClass == highClass) {
        return std::nullopt;
    }

    auto footingAt = [&](double fStart) {
        if (!standing) {
            return true;
        }
        // A small probe ahead of the face, from 1 to 0.9 below the subject's base, so it meets
        // what the subject would step onto.
        Box cube{0, 0, box.z - 1, 0, 0, 0.1};
        setComponentOfBox(cube, a, slabStartOnA, 0.1);
        setComponentOfBox(cube, f, fStart, 0.1);
        return hasGround(subject, cube, room);
    };

    double direction = 0;
    if (lowClass > highClass) {
        if (lowClass == doorFrame || footingAt(farEnd(box, f) - 1)) {
            direction = 1;
        }
    } else if (highClass == doorFrame || footingAt(start(box, f))) {
        direction = -1;
    }
    if (direction == 0) {
        return std::nullopt;
    }
    Xyz nudge;
    // Three quarters of the attempted distance: a move of 2 that is blocked harder at the high end
    // gives -1.5 across.
    setComponent(nudge, f, direction * 0.75 * std::abs(movement));
    return nudge;
}

} // namespace tw
