// Overwrites the fields a StateDelta sets, wherever the item keeps them, and the velocity components replaced.
#include "engine/state_delta.h"

namespace tw {

namespace {

// Copies onto an item the changes a behaviour asked for. A field left unset in the delta keeps the
// item's value, and one the item has no place for is dropped without an error. The two assignIfSet
// overloads differ in their target: the second fills an optional field and cannot empty it.
template <class T> void assignIfSet(T& field, const FieldChange<T>& value) {
    if (value) {
        field = *value;
    }
}

template <class T> void assignIfSet(std::optional<T>& field, const FieldChange<T>& value) {
    if (value) {
        field = *value;
    }
}

} // namespace

// Only the kinds present in the results are replaced. The others keep their last velocity, so
// stopping one takes an explicit zero.
void applyVelocities(ItemInPlay& item, const MechanicResults& results) {
    for (int index = 0; index < velocityKindCount; ++index) {
        const auto kind = static_cast<VelocityKind>(index);
        if (const auto& velocity = results.velocity(kind)) {
            item.state.vels.set(kind, *velocity);
        }
    }
}

void applyStateDelta(ItemInPlay& item, const StateDelta& delta) {
    // facing goes to one place: the playable's own fields if there are any, otherwise whatever
    // facingOf finds. The rest of this block applies to playables only.
    if (PlayableFields* playable = playableFields(item)) {
        assignIfSet(playable->action, delta.action);
        assignIfSet(playable->facing, delta.facing);
        assignIfSet(playable->visualFacingVector, delta.visualFacingVector);
        assignIfSet(playable->walkStartFacing, delta.walkStartFacing);
        assignIfSet(playable->walkDistance, delta.walkDistance);
        assignIfSet(playable->stoppedWalkingAtGameTime, delta.stoppedWalkingAtGameTime);
        assignIfSet(playable->stoppedWalkingSpeed, delta.stoppedWalkingSpeed);
        assignIfSet(playable->jumped, delta.jumped);
        assignIfSet(playable->jumpStartZ, delta.jumpStartZ);
    } else if (Xyz* facing = facingOf(item)) {
        assignIfSet(*facing, delta.facing);
    }
    // From here on the tests are independent, not alternatives. isBigJump and bigJumps are found
    // by different lookups, so each needs its own test.
    if (WendleState* wendle = statePart<WendleState>(item)) {
        assignIfSet(wendle->isBigJump, delta.isBigJump);
    }
    if (WendleFields* wendle = wendleState(item)) {
        assignIfSet(wendle->bigJumps, delta.bigJumps);
    }
    if (TibbitFields* tibbit = tibbitState(item)) {
        assignIfSet(tibbit->gameWalkDistance, delta.gameWalkDistance);
    }
    if (MonsterState* monster = statePart<MonsterState>(item)) {
        assignIfSet(monster->activated, delta.activated);
        assignIfSet(monster->everActivated, delta.everActivated);
        assignIfSet(monster->timeOfLastDirectionChange, delta.timeOfLastDirectionChange);
    }
    if (MovingPlatformState* platform = statePart<MovingPlatformState>(item)) {
        assignIfSet(platform->activated, delta.activated);
        assignIfSet(platform->everActivated, delta.everActivated);
    }
}

} // namespace tw
