// Particles are short-lived items placed by number hashes of the source's hash and the room time, so the
// same run always makes the same particles.
#include "engine/particles.h"

#include "engine/characters/abilities.h"
#include "engine/simulation.h"
#include "engine/vector_math.h"
#include "world_state/hashes.h"
#include "world_state/item_state_fields.h"
#include "world_state/room_entry.h"

#include <cmath>
#include <string>

namespace tw {

namespace {

// Decides by hashed chance whether a character or crown sheds a particle in this step, then places
// it with further hashes of the same seed. The chance is the rate per second times the step in
// seconds, so 20 per second over 8 ms passes for draws below 0.16, and a call adds at most one
// particle per source. New particles join the room with an expiry time already set.
bool emits(const ItemInPlay& source, const RoomState& room, double deltaMS, double ratePerSecond) {
    return numberHash(source.hash + room.roomTime) < deltaMS / 1000 * ratePerSecond;
}

void addParticle(Simulation& sim, RoomState& room, const ItemInPlay& source, std::string forCharacter,
                 const Xyz& point) {
    // The running counter keeps ids distinct when one source sheds many particles.
    auto particle = newItemInPlay("particle." + source.id + "." + std::to_string(sim.particleCounter++),
                                  ItemType::particle, boxAt(point, {}));
    particle->config = ParticleConfig{std::move(forCharacter)};
    particle->hash = positionHash(point, {room.roomTime});
    // Hashes from 0 to 1 spread the lifetime between 300 and 600 ms of room time.
    particle->state.expires = room.roomTime + 300 + numberHash(particle->hash) * 300;
    addItemToRoom(room, std::move(particle));
}

/// Under the character's feet, scattered by up to 4 units either way.
void addTrailParticle(Simulation& sim, RoomState& room, const ItemInPlay& source) {
    // The first hash has just passed the emission test and is therefore small, so it is hashed
    // again before use; otherwise the particles would bunch towards one side.
    const double i = numberHash(numberHash(source.hash + room.roomTime));
    const double j = numberHash(i);
    const Box& box = source.state.box;
    const Xyz centre = boxCentre(box);
    addParticle(sim, room, source, std::string(itemTypeName(source.type)),
                {centre.x + i * 8 - 4, centre.y + j * 8 - 4, box.z});
}

bool leavesFastStepDust(const ItemInPlay& item) {
    const TibbitState* tibbit = statePart<TibbitState>(item);
    // Dust needs steps left, something underfoot and real walking, so a character standing still
    // or in the air leaves none.
    return tibbit && fastStepsRemaining(tibbit->tibbit) > 0 && item.state.free->standingOn &&
           length(item.state.vels.get(VelocityKind::walking)) >= 1e-4;
}

bool leavesBigJumpTrail(const ItemInPlay& item) {
    const WendleState* wendle = statePart<WendleState>(item);
    // Only the rising half of a big jump leaves a trail.
    return wendle && wendle->isBigJump && item.state.vels.get(VelocityKind::gravity).z > 0;
}

} // namespace

void emitCharacterParticles(Simulation& sim, RoomState& room, double deltaMS) {
    // The joined character is not in this list and so sheds nothing here.
    for (const CharacterName name : {CharacterName::tibbit, CharacterName::wendle}) {
        const ItemInPlay* item = room.items.playable(static_cast<std::size_t>(name));
        if (!item) {
            continue;
        }
        if ((leavesFastStepDust(*item) && emits(*item, room, deltaMS, 20)) ||
            (leavesBigJumpTrail(*item) && emits(*item, room, deltaMS, 38))) {
            addTrailParticle(sim, room, *item);
        }
    }
}

void emitCrownSparkles(Simulation& sim, RoomState& room, const ItemInPlay& crown, double deltaMS) {
    if (!emits(crown, room, deltaMS, 0.5)) {
        return;
    }
    const double r = numberHash(numberHash(crown.hash + room.roomTime));
    const double i = numberHash(r);
    const double j = numberHash(i);
    const double k = numberHash(j);
    // Selects which axis is pinned to a face, the other two being scattered: r = 0.5 gives
    // floor(1.5) = 1, which fixes y at the block's edge. The z axis is pinned at the top, 12 units
    // up.
    const int axis = static_cast<int>(std::floor(r * 3));
    const Box& box = crown.state.box;
    addParticle(
        sim, room, crown, "crown",
        {box.x + (axis == 0 ? 0 : i * 16), box.y + (axis == 1 ? 0 : j * 16), box.z + (axis == 2 ? 12 : k * 12)});
}

} // namespace tw
