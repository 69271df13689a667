// Dispatching the movement step by rule.
#include "engine/monsters/movement.h"

#include "engine/monsters/movement_rules.h"

#include <cassert>
#include <stdexcept>
#include <string>

namespace tw {

// Turns one tick of a monster or moving platform into a walking velocity by handing it to the
// function for its movement rule. The item is first viewed through its shared motion fields; a
// sleeping or licking one is stopped before any rule runs. What a rule decides goes into the
// results rather than straight onto the item.
void walkingAt(MechanicResults& results, const Xyz& velocity) {
    results.setVelocity(VelocityKind::walking, velocity);
}

void movementBehaviour(const ItemTick& tick, MechanicResults& results) {
    const auto motion = monsterMotionOf(tick.item);
    assert(motion && "the movement step runs only for monsters and moving platforms");
    // Platforms have no monster record, so the null test must come first; an unset licking flag
    // counts as not licking.
    const bool licking = motion->monster && motion->monster->busyLickingDoughnutsOffFace.value_or(false);
    if (!motion->activated || licking) {
        // A zero velocity has to be added explicitly, since adding nothing would let the item keep
        // walking as before.
        return stopWalking(results);
    }
    // The step only refers to the tick and to the local motion, so a rule must not keep it after
    // returning.
    const MonsterStep step{tick, *motion};
    switch (motion->movement) {
    case Movement::patrolRandomlyDiagonal:
    case Movement::patrolRandomlyXy8:
    case Movement::patrolRandomlyXy4:
    case Movement::patrolRandomlyXy4AndReverse:
        return patrolRandomly(step, results);
    case Movement::towardsTrippedOnAxisXy4:
        return walkTowardsTrippedOnAxis(step, results);
    case Movement::towardsOnShortestAxisXy4:
        return walkTowardsOnShortestAxis(step, results);
    case Movement::towardsAnalogue:
    case Movement::towardsAnalogueUnlessPlanetCrowns:
        return walkTowardsAnalogue(step, results);
    case Movement::backForth:
    case Movement::forwards:
    case Movement::clockwise:
    case Movement::anticlockwise:
        return walkAlongFacing(step, results);
    case Movement::turnToPlayer:
        return turnToPlayer(step, results);
    }
    throw std::logic_error("this should be unreachable; movement= " +
                           std::to_string(static_cast<int>(motion->movement)));
}

} // namespace tw
