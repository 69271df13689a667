// Patrolling at random: a new direction from the rule's list whenever it has stopped, and otherwise by a
// draw that comes up about once a second.
#include "engine/monsters/movement_rules.h"
#include "engine/vector_math.h"
#include "world_state/hashes.h"

#include <array>
#include <cmath>
#include <span>

namespace tw {

namespace {

// Chooses walking directions for the patrol rules from fixed lists, using draws derived from the
// item's hash and the room time. An item standing on nothing is stopped, one that is walking
// mostly carries on, and one that has stopped gets a new direction at once. The order of each list
// decides which direction a draw selects, so reordering one changes how existing rooms play out.
constexpr std::array diagonalDirections{Direction::awayRight, Direction::towardsRight, Direction::towardsLeft,
                                        Direction::awayLeft};
constexpr std::array xy8Directions{Direction::away,        Direction::towards,   Direction::left,
                                   Direction::right,       Direction::awayRight, Direction::towardsRight,
                                   Direction::towardsLeft, Direction::awayLeft};
constexpr std::array xy4Directions{Direction::away, Direction::towards, Direction::left, Direction::right};

std::span<const Direction> directionsOf(Movement movement) {
    if (movement == Movement::patrolRandomlyDiagonal) {
        return diagonalDirections;
    }
    // Every rule other than the diagonal and eight-way ones gets the four-way list, the reversing
    // patrol included.
    return movement == Movement::patrolRandomlyXy8 ? std::span<const Direction>(xy8Directions) : xy4Directions;
}

} // namespace

std::optional<MechanicResult> patrolRandomly(const MonsterStep& step) {
    const ItemInPlay& item = step.tick.item;
    if (!standsOnSomething(item)) {
        return stopWalking();
    }
    const double draw = perItemDraw(item, step.tick.room);
    const bool stopped = isZero(item.state.vels.get(VelocityKind::walking));
    // The chance grows with the length of the step, which keeps the turning rate independent of
    // the tick: a step of 8 ms turns when the draw is below 0.008.
    if (!stopped && draw >= step.tick.deltaMS / 1000) {
        return std::nullopt;
    }
    const auto directions = directionsOf(step.motion.movement);
    // The draw is hashed again because a walking item only gets here with a tiny draw, which would
    // pick the first entry every time. A second hash of 0.6 over four directions gives floor(2.4)
    // = 2, which is left.
    const auto pick = static_cast<std::size_t>(std::floor(numberHash(draw) * static_cast<double>(directions.size())));
    const Xyz direction = directionVector(directions[pick]);
    MechanicResult result = walkingAt(direction * step.motion.speed);
    result.stateDelta.facing = direction;
    return result;
}

} // namespace tw
