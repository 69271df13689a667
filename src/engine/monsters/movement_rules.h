// The movement rules, one function per family; each returns the walking velocity and facing it chooses, or
// nothing to keep going as before.
#pragma once

#include "engine/item_tick.h"
#include "engine/monsters/monster_motion.h"

namespace tw {

struct MonsterStep {
    const ItemTick& tick;
    const MonsterMotion& motion;
};

MechanicResult walkingAt(const Xyz& velocity);
inline MechanicResult stopWalking() {
    return walkingAt({});
}

/// "patrol-randomly-diagonal", "patrol-randomly-xy8", "patrol-randomly-xy4", "patrol-randomly-xy4-and-reverse".
std::optional<MechanicResult> patrolRandomly(const MonsterStep& step);
/// "towards-tripped-on-axis-xy4".
std::optional<MechanicResult> walkTowardsTrippedOnAxis(const MonsterStep& step);
/// "towards-on-shortest-axis-xy4".
std::optional<MechanicResult> walkTowardsOnShortestAxis(const MonsterStep& step);
/// "towards-analogue" and "towards-analogue-unless-planet-crowns".
std::optional<MechanicResult> walkTowardsAnalogue(const MonsterStep& step);
/// "back-forth", "forwards", "clockwise", "anticlockwise": straight on along `facing`.
std::optional<MechanicResult> walkAlongFacing(const MonsterStep& step);
/// "turn-to-player".
std::optional<MechanicResult> turnToPlayer(const MonsterStep& step);

} // namespace tw
