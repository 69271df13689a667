// Take-off velocities per character and spring, big jumps, and the refresh that re-applies a jump the
// movement has not yet carried out.
#include "engine/characters/jumping.h"

#include "engine/characters/abilities.h"
#include "engine/characters/character_input.h"
#include "engine/physics_constants.h"
#include "engine/simulation.h"
#include "engine/standing_maintenance.h"
#include "world_state/spatial_index.h"
#include "world_state/type_predicates.h"

namespace tw {

namespace {

// Only wendle alone without a big jump gets wendle's velocities; tibbit, the joined character and
// a big jump all use tibbit's.
JumpKey jumpKeyFor(const ItemInPlay& playable, bool bigJump, bool onSpring) {
    const bool likeTibbit = playable.type != ItemType::wendle || bigJump;
    if (likeTibbit) {
        return onSpring ? JumpKey::tibbitOnSpring : JumpKey::tibbit;
    }
    return onSpring ? JumpKey::wendleOnSpring : JumpKey::wendle;
}

bool isScrollPickup(const ItemInPlay& item) {
    const auto* pickup = configAs<PickupConfig>(item);
    return pickup && pickup->gives == PickupGives::scroll;
}

/// Something right under the character's feet that it could jump from.
bool hasJumpableFloorBelow(const Simulation& sim, const RoomState& room, const ItemInPlay& item) {
    const Box& box = item.state.box;
    // A sliver 0.1 thick under the feet: for feet at z 24 it spans 23.9 to 24, so only something
    // practically touching counts.
    const Box sensor{box.x, box.y, box.z - 0.1, 12, 12, 0.1};
    const bool shielded = hasShield(item);
    return anyCollision(room.spatialIndex, sensor, &item, [&](const ItemInPlay& other) {
        return canJumpFrom(sim, &other) && isSolid(other, &item) && (!isDeadly(other) || shielded);
    });
}

} // namespace

// Beyond the unconditional case, only paths of the form "planetsLiberated." plus a planet name can
// switch a teleporter on; another prefix or an unknown planet counts as inactive.
bool isActiveTeleporter(const Simulation& sim, const ItemInPlay& item) {
    const auto* teleporter = statePart<TeleporterState>(item);
    if (!teleporter) {
        return false;
    }
    if (!teleporter->activatedOnStoreValue) {
        return true;
    }
    constexpr std::string_view prefix = "planetsLiberated.";
    const std::string& path = *teleporter->activatedOnStoreValue;
    if (!path.starts_with(prefix)) {
        return false;
    }
    const auto planet = parseEnum<Planet>(std::string_view(path).substr(prefix.size()));
    return planet && sim.progress.isLiberated(*planet);
}

// A null support is refused here, which lets jumpBehaviour use the pointer once this has returned
// true.
bool canJumpFrom(const Simulation& sim, const ItemInPlay* support) {
    if (!support) {
        return false;
    }
    if ((support->type == ItemType::teleporter || support->type == ItemType::portableTeleporter) &&
        isActiveTeleporter(sim, *support)) {
        return false;
    }
    if (isScrollPickup(*support)) {
        return false;
    }
    // Another character is a footing only while it stands on something itself, so nobody can jump
    // off one that is in the air.
    return !(isCharacter(*support) && !(support->state.free && support->state.free->standingOn));
}

std::optional<MechanicResult> jumpBehaviour(const ItemTick& tick) {
    const ItemInPlay& item = tick.item;
    const PlayableFields& fields = *playableFields(item);
    const ItemInPlay* support = standingOnWithGrace(tick.room, item);
    const bool pressed = isPressed(actionPress(tick.sim.gameState, item, InputAction::jump));
    const double gravityZ = item.state.vels.get(VelocityKind::gravity).z;

    // The refresh: a jump was started, the velocity still points up, yet the height is exactly the
    // one stored at take-off, so the rise has not happened. It must be tested before take-off,
    // because the item just left may still count as support and a second take-off would spend
    // another big jump. Only the velocity is returned, with no state changes.
    if (pressed && fields.jumped && item.state.box.z == fields.jumpStartZ && gravityZ > 0 &&
        hasJumpableFloorBelow(tick.sim, tick.room, item)) {
        return MechanicResult::velocity(VelocityKind::gravity, {0, 0, jumpVelocity(jumpKeyFor(item, false, false))});
    }

    if (fields.action != CharacterAction::death && pressed && canJumpFrom(tick.sim, support)) {
        const WendleState* wendle = statePart<WendleState>(item);
        // With bigJumps at 1 this jump is big and the count drops to 0, so the next is ordinary.
        // The joined character has no WendleState, so it never spends one here.
        const bool bigJump = wendle && wendle->wendle.bigJumps > 0;
        MechanicResult result = MechanicResult::velocity(
            VelocityKind::gravity, {0, 0, jumpVelocity(jumpKeyFor(item, bigJump, support->type == ItemType::spring))});
        result.stateDelta.action = CharacterAction::moving;
        result.stateDelta.jumped = true;
        // Stored unrounded, because the refresh compares it for exact equality with the height.
        result.stateDelta.jumpStartZ = item.state.box.z;
        if (wendle) {
            result.stateDelta.isBigJump = bigJump;
            if (bigJump) {
                result.stateDelta.bigJumps = wendle->wendle.bigJumps - 1;
            }
        }
        return result;
    }

    // Tests the real link, not the grace support, so a character that has just left the ground
    // keeps `jumped`, which the refresh depends on.
    if (item.state.free->standingOn) {
        MechanicResult result;
        result.stateDelta.jumped = false;
        if (item.type == ItemType::wendle) {
            result.stateDelta.isBigJump = false;
        }
        return result;
    }
    return std::nullopt;
}

} // namespace tw
