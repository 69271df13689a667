// Sliding has no friction: once pushed, an item slides at the ball's ground speed until it hits something.
// A glancing touch (the mover overlapping it mostly from the side of its path) does not start a slide.
#include "engine/mechanics/sliding.h"

#include "engine/box_geometry.h"
#include "engine/physics_constants.h"
#include "engine/vector_math.h"
#include "world_state/type_predicates.h"

namespace tw {

namespace {

constexpr double headOnShare = 0.44;

} // namespace

void startSliding(const Touch& touch) {
    const ItemInPlay& mover = touch.movingItem;
    ItemInPlay& slider = touch.touchedItem;
    if (mover.type != ItemType::firedDoughnut && !isSolid(mover, &slider)) {
        return;
    }
    // How far the mover has come into the slider along its path, and the way the slider would leave it.
    const Xyz depth = horizontal(exitVectorAlong(mover.state.box, slider.state.box, touch.movementVector * -1) * -1);
    const double depthSquared = dot(depth, depth);
    if (depthSquared < tolerance) {
        return;
    }
    const Xyz across = horizontalSeparationVector(slider.state.box, mover.state.box);
    if (dot(across, depth) / depthSquared >= headOnShare) {
        slider.state.vels.set(VelocityKind::sliding, unit(depth) * *groundSpeed(ItemType::ball));
    }
}

void slidingResponse(const Touch& touch) {
    ItemInPlay& slider = touch.movingItem;
    const ItemInPlay& obstacle = touch.touchedItem;
    if (!isSolid(obstacle, &slider)) {
        return;
    }
    const Xyz intoObstacle = separationVector(obstacle.state.box, slider.state.box);
    if (dot(slider.state.vels.get(VelocityKind::sliding), intoObstacle) > 0) {
        slider.state.vels.set(VelocityKind::sliding, {});
    }
}

} // namespace tw
