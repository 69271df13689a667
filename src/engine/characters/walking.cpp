// Walking rules, first match wins: teleporting or dying stands still; wendle in the air keeps its take-off
// momentum; wendle's jump pushes forwards; releasing the input finishes the last partial pixel; tibbit and
// the joined character steer while falling; a short halt resumes at the old speed; otherwise accelerate.
#include "engine/characters/walking.h"

#include "engine/characters/abilities.h"
#include "engine/characters/character_input.h"
#include "engine/simulation.h"
#include "engine/standing_maintenance.h"
#include "engine/vector_math.h"

namespace tw {

namespace {

/// A halt shorter than this resumes at the speed from before it, as when turning through a stop.
constexpr double resumeWalkWithinMs = 120;

} // namespace

ItemType walkingSpeedKey(const ItemInPlay& playable, bool hasSupport, bool falling) {
    if (playable.type == ItemType::tibbitWendle) {
        return falling ? ItemType::tibbit : ItemType::wendle;
    }
    if (playable.type == ItemType::tibbit) {
        const TibbitFields* tibbit = tibbitState(playable);
        return tibbit && hasSupport && fastStepsRemaining(*tibbit) > 0 ? ItemType::wendle : ItemType::tibbit;
    }
    return playable.type;
}

std::optional<MechanicResult> walkingBehaviour(const ItemTick& tick) {
    const ItemInPlay& item = tick.item;
    const PlayableFields& fields = *playableFields(item);
    const GameState& gameState = tick.sim.gameState;
    const double dt = tick.deltaMS;
    const ItemInPlay* support = standingOnWithGrace(tick.room, item);
    const bool falling = !support && item.state.vels.get(VelocityKind::gravity).z < 0;
    const Xyz wanted = wantedDirection(gameState, item);
    const ItemType key = walkingSpeedKey(item, support != nullptr, falling);
    const double speed = support ? *groundSpeed(key) : *airSpeed(key);
    const Xyz current = item.state.vels.get(VelocityKind::walking);
    const double currentSpeed = horizontalLength(current);
    const bool wantsToWalk = !isZero(wanted);

    MechanicResult result;
    StateDelta& delta = result.stateDelta;
    std::optional<Xyz> walking;
    if (fields.teleporting || fields.action == CharacterAction::death) {
        walking = Xyz{};
    } else if (item.type == ItemType::wendle && !support) {
        // wendle cannot steer in the air: after a jump its momentum decays, off an edge it drops straight.
        if (fields.jumped) {
            walking = current * (1 - 0.001 * dt);
            delta.action = falling ? CharacterAction::falling : CharacterAction::jumping;
        } else {
            walking = Xyz{};
            delta.action = CharacterAction::falling;
        }
    } else if (item.type == ItemType::wendle && isPressed(actionPress(gameState, item, InputAction::jump))) {
        const Xyz direction = wantsToWalk ? unit(wanted) : fields.facing;
        walking = direction * (speed * (support->type == ItemType::spring ? 1 : 0.8));
        delta.facing = direction;
    } else if (!wantsToWalk) {
        delta.action = falling ? CharacterAction::falling : CharacterAction::idle;
        if (fields.walkDistance > 0 && fields.walkDistance < 1) {
            // Finish the pixel begun in the direction walked, or undo it after a turn on the spot.
            const double target = fields.walkStartFacing == fields.facing ? 1 : 0;
            MechanicResult finish = MechanicResult::position(fields.facing * (target - fields.walkDistance));
            finish.stateDelta.action = delta.action;
            finish.stateDelta.walkDistance = 0;
            return finish;
        }
        walking = Xyz{};
    } else if (falling) {
        walking = wanted * speed;
        delta.facing = unit(wanted);
        delta.action = CharacterAction::falling;
    } else if (currentSpeed < 0.0001 && fields.stoppedWalkingAtGameTime &&
               *fields.stoppedWalkingAtGameTime + resumeWalkWithinMs > gameState.gameTime &&
               fields.stoppedWalkingSpeed.value_or(0) > 0.0001) {
        walking = wanted * *fields.stoppedWalkingSpeed;
        delta.facing = unit(wanted);
        delta.action = CharacterAction::moving;
    } else {
        walking = wanted * std::min(speed, length(current) + walkingAcceleration * dt);
        delta.facing = unit(wanted);
        delta.action = CharacterAction::moving;
    }

    result.movementType = MovementType::vel;
    result.vels[static_cast<std::size_t>(VelocityKind::walking)] = *walking;
    const double walkedSpeed = length(*walking);
    delta.walkDistance = walkedSpeed == 0 ? 0 : fields.walkDistance + walkedSpeed * dt;
    if (item.type == ItemType::tibbit && item.state.free->standingOn) {
        delta.gameWalkDistance = tibbitState(item)->gameWalkDistance + walkedSpeed * dt;
    }
    if (fields.action == CharacterAction::idle && walkedSpeed != 0) {
        delta.walkStartFacing = fields.facing;
    }
    if (walkedSpeed == 0 && currentSpeed > 0) {
        delta.stoppedWalkingAtGameTime = gameState.gameTime;
        delta.stoppedWalkingSpeed = currentSpeed;
    }
    return result;
}

} // namespace tw
