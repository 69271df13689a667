// Free items accelerate downwards up to their terminal speed unless they stand on something.
#include "engine/gravity.h"

#include "engine/physics_constants.h"
#include "world_state/type_predicates.h"

#include <algorithm>

namespace tw {

namespace {

bool isLiftMovingDown(const ItemInPlay& item) {
    const auto* lift = statePart<LiftState>(item);
    return lift && lift->direction == LiftDirection::down;
}

} // namespace

MechanicResult gravityResult(const ItemInPlay& item, const RoomState& room, double deltaMS) {
    if (!isSolid(item)) {
        return MechanicResult::velocity(VelocityKind::gravity, {});
    }
    if (item.state.free && item.state.free->standingOn) {
        const ItemInPlay* support = room.items.resolve(item.state.free->standingOn);
        // On a lift going down the item keeps falling after it, so it stays on the lift instead of hovering.
        if (!support || !isLiftMovingDown(*support)) {
            return MechanicResult::velocity(VelocityKind::gravity, {});
        }
    }
    const double z = item.state.vels.get(VelocityKind::gravity).z;
    return MechanicResult::velocity(VelocityKind::gravity,
                                    {0, 0, std::max(z - gravityAcceleration * deltaMS, -terminalFallSpeed(item.type))});
}

} // namespace tw
