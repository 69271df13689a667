// "towards-tripped-on-axis-xy4": waits until a playable lines up with it on x or y, then charges along that
// line at the homing bot's speed until something stops it.
#include "engine/monsters/chase_target.h"
#include "engine/monsters/movement_rules.h"
#include "engine/physics_constants.h"
#include "engine/vector_math.h"
#include "world_state/type_predicates.h"

#include <array>
#include <cmath>

namespace tw {

namespace {

/// Half a block: how closely a playable's corner must line up with the monster's.
constexpr double lineUpTolerance = 8;

constexpr std::array<CharacterName, 3> playablesInOrder{CharacterName::tibbit, CharacterName::wendle,
                                                        CharacterName::tibbitWendle};

double chargeSpeed() {
    return *groundSpeed(ItemType::monster, MonsterKind::homingBot);
}

double towards(double own, double other) {
    return other > own ? chargeSpeed() : -chargeSpeed();
}

/// The first playable, in order, whose corner lies within half a block of the monster's on the given axis.
const ItemInPlay* firstLinedUp(const RoomState& room, const Box& own, Axis axis) {
    for (CharacterName name : playablesInOrder) {
        const ItemInPlay* playable = playableWithId(room, name);
        if (!playable || !isCharacter(*playable)) {
            continue;
        }
        const double gap = axis == Axis::y ? playable->state.box.y - own.y : playable->state.box.x - own.x;
        if (std::abs(gap) < lineUpTolerance) {
            return playable;
        }
    }
    return nullptr;
}

} // namespace

std::optional<MechanicResult> walkTowardsTrippedOnAxis(const MonsterStep& step) {
    const ItemInPlay& item = step.tick.item;
    if (!isZero(item.state.vels.get(VelocityKind::walking))) {
        return std::nullopt;
    }
    const Box& own = item.state.box;
    if (const ItemInPlay* onRow = firstLinedUp(step.tick.room, own, Axis::y)) {
        return walkingAt({towards(own.x, onRow->state.box.x), 0, 0});
    }
    if (const ItemInPlay* onColumn = firstLinedUp(step.tick.room, own, Axis::x)) {
        return walkingAt({0, towards(own.y, onColumn->state.box.y), 0});
    }
    return std::nullopt;
}

} // namespace tw
