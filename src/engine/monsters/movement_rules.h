// The movement rules, one function per family; each adds the walking velocity and facing it chooses to the
// results, or nothing to keep going as before.
#pragma once

#include "engine/item_tick.h"
#include "engine/monsters/monster_motion.h"

namespace tw {

struct MonsterStep {
    const ItemTick& tick;
    const MonsterMotion& motion;
};

void walkingAt(MechanicResults& results, const Xyz& velocity);
inline void stopWalking(MechanicResults& results) {
    walkingAt(results, {});
}

/// "patrol-randomly-diagonal", "patrol-randomly-xy8", "patrol-randomly-xy4", "patrol-randomly-xy4-and-reverse".
void patrolRandomly(const MonsterStep& step, MechanicResults& results);
/// "towards-tripped-on-axis-xy4".
void walkTowardsTrippedOnAxis(const MonsterStep& step, MechanicResults& results);
/// "towards-on-shortest-axis-xy4".
void walkTowardsOnShortestAxis(const MonsterStep& step, MechanicResults& results);
/// "towards-analogue" and "towards-analogue-unless-planet-crowns".
void walkTowardsAnalogue(const MonsterStep& step, MechanicResults& results);
/// "back-forth", "forwards", "clockwise", "anticlockwise": straight on along `facing`.
void walkAlongFacing(const MonsterStep& step, MechanicResults& results);
/// "turn-to-player".
void turnToPlayer(const MonsterStep& step, MechanicResults& results);

} // namespace tw
