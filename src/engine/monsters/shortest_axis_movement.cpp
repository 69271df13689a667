// "towards-on-shortest-axis-xy4": closes the smaller gap to its target first, so that it lines up and then
// comes straight at it, changing direction at most every 150 ms.
#include "engine/monsters/chase_target.h"
#include "engine/monsters/movement_rules.h"
#include "engine/vector_math.h"

#include <cmath>
#include <limits>

namespace tw {

namespace {

constexpr double directionChangeIntervalMs = 150;
/// A gap this small counts as lined up: it walks along the other axis instead.
constexpr double linedUpGap = 4;

} // namespace

void walkTowardsOnShortestAxis(const MonsterStep& step, MechanicResults& results) {
    const ItemInPlay& item = step.tick.item;
    const RoomState& room = step.tick.room;
    if (!standsOnSomething(item)) {
        return stopWalking(results);
    }
    const ItemInPlay* target = chooseTarget(item.state.box, room);
    const double lastChange =
        step.motion.monster ? step.motion.monster->timeOfLastDirectionChange : -std::numeric_limits<double>::infinity();
    if (!target || room.roomTime < lastChange + directionChangeIntervalMs) {
        return;
    }
    const Xyz gap = target->state.box.position() - item.state.box.position();
    const bool xIsShorter = std::abs(gap.x) < std::abs(gap.y);
    const double shorter = xIsShorter ? gap.x : gap.y;
    const bool alongX = std::abs(shorter) > linedUpGap ? xIsShorter : !xIsShorter;
    const double along = alongX ? gap.x : gap.y;
    const double speed = along > 0 ? step.motion.speed : -step.motion.speed;
    const Xyz velocity = alongX ? Xyz{speed, 0, 0} : Xyz{0, speed, 0};
    walkingAt(results, velocity);
    const Xyz facing = unit(velocity);
    results.stateDelta.facing = facing;
    if (facing != step.motion.facing) {
        results.stateDelta.timeOfLastDirectionChange = room.roomTime;
    }
}

} // namespace tw
