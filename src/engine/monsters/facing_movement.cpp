// The path rules "back-forth", "forwards", "clockwise" and "anticlockwise" walk straight on along `facing`;
// they differ only in how they turn on contact. "turn-to-player" stays put and turns to face its target.
#include "engine/monsters/chase_target.h"
#include "engine/monsters/movement_rules.h"
#include "engine/vector_math.h"

namespace tw {

namespace {

/// Directions closer than this count as the same.
constexpr double sameDirectionTolerance = 1e-9;

bool pointsAlong(const Xyz& velocity, const Xyz& facing) {
    return length(unit(velocity) - unit(facing)) < sameDirectionTolerance;
}

/// The quarter (bounded by the diagonals) the offset lies in.
Direction quarterOf(const Xyz& offset) {
    const double x = offset.x;
    const double y = offset.y;
    if (y > x) {
        return y > -x ? Direction::away : Direction::right;
    }
    return y > -x ? Direction::left : Direction::towards;
}

} // namespace

void walkAlongFacing(const MonsterStep& step, MechanicResults& results) {
    const ItemInPlay& item = step.tick.item;
    if (!standsOnSomething(item)) {
        return stopWalking(results);
    }
    const Xyz& walking = item.state.vels.get(VelocityKind::walking);
    if (!isZero(walking) && pointsAlong(walking, step.motion.facing)) {
        return;
    }
    walkingAt(results, step.motion.facing * step.motion.speed);
}

void turnToPlayer(const MonsterStep& step, MechanicResults& results) {
    const ItemInPlay& item = step.tick.item;
    stopWalking(results);
    if (const ItemInPlay* target = chooseTarget(item.state.box, step.tick.room)) {
        const Xyz facing = directionVector(quarterOf(target->state.box.position() - item.state.box.position()));
        if (facing != step.motion.facing) {
            results.stateDelta.facing = facing;
        }
    }
}

} // namespace tw
