// Conveyor transport. wendle walking against a speed-1 belt is carried at exactly its own ground speed, so
// that it holds its place instead of creeping backwards as everyone slower than the belt does.
#include "engine/mechanics/conveyor.h"

#include "engine/acted_on.h"
#include "engine/physics_constants.h"
#include "engine/standing_maintenance.h"

namespace tw {

namespace {

bool isTeleporting(const ItemInPlay& item) {
    const PlayableFields* playable = playableFields(item);
    return playable && playable->teleporting;
}

bool isWendleWalkingAgainst(const ItemInPlay& item, const ConveyorState& conveyor) {
    if (item.type != ItemType::wendle || conveyor.speed != 1) {
        return false;
    }
    const PlayableFields& playable = *playableFields(item);
    return playable.action == CharacterAction::moving &&
           sameQuarterPlane({playable.facing.x, playable.facing.y}, {-conveyor.direction.x, -conveyor.direction.y});
}

} // namespace

void movingFloorBehaviour(const ItemTick& tick, MechanicResults& results) {
    ItemInPlay* support = standingOn(tick.room, tick.item);
    if (!support) {
        return;
    }
    const auto* conveyor = statePart<ConveyorState>(*support);
    if (!conveyor || conveyor->disabled || isTeleporting(tick.item)) {
        return results.setVelocity(VelocityKind::movingFloor, {});
    }
    const double speed =
        isWendleWalkingAgainst(tick.item, *conveyor) ? *groundSpeed(ItemType::wendle) : speedUnit * conveyor->speed;
    markActedOn(tick.item, tick.room.roomTime, support, true, false);
    results.setVelocity(VelocityKind::movingFloor, conveyor->direction * speed);
}

} // namespace tw
