// One item's sub-step: deadly and pickup contact by standing, its behaviours' mechanic results, velocities
// summed into one displacement, the speed cap, the move, then any latent movement that has come due.
#include "engine/tick_item.h"

#include "engine/item_behaviours.h"
#include "engine/latent_movement.h"
#include "engine/move_item.h"
#include "engine/particles.h"
#include "engine/physics_constants.h"
#include "engine/simulation.h"
#include "engine/standing_maintenance.h"
#include "engine/state_delta.h"
#include "engine/touch_dispatcher.h"
#include "engine/vector_math.h"
#include "world_state/type_predicates.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tw {

namespace {

// Runs one item through one sub-step. tickItem deals with deadly contact, gathers the results of
// the type's behaviours, and only then writes their velocities and state to the item, so no
// behaviour sees an earlier one's result applied. Position changes and velocities add up to one
// displacement, which goes to moveItem. Handlers and behaviours can take the item out of the room,
// so isInRoom is tested after each such stage and an item that has left gets no further work.
constexpr Xyz down{0, 0, -1};
constexpr Xyz up{0, 0, 1};

// The character goes first in the Touch, whichever of the two is on top. Spikes are named only in
// the branch where the character stands on them.
void deadlyContactByStanding(Simulation& sim, RoomState& room, ItemInPlay& item, ItemInPlay* support, double deltaMS) {
    const TouchHandler death = touchRules().death;
    if (!death || !support) {
        return;
    }
    if (isCharacter(item) && (isDeadly(*support) || support->type == ItemType::spikes)) {
        death(Touch{item, *support, down, sim, room, deltaMS});
    } else if (isDeadly(item) && isCharacter(*support)) {
        death(Touch{*support, item, down, sim, room, deltaMS});
    }
}

// Without a byType list each type is admitted, while an empty list admits none.
bool typeAdmitted(const Disappearing& rule, ItemType type) {
    return !rule.byType || std::find(rule.byType->begin(), rule.byType->end(), type) != rule.byType->end();
}

void contactEffectsOfStanding(Simulation& sim, RoomState& room, ItemInPlay& item, double deltaMS) {
    ItemInPlay* support = standingOn(room, item);
    if (!support) {
        return;
    }
    const TouchRules& rules = touchRules();
    if (rules.pickup) {
        if (isCharacter(item) && support->type == ItemType::pickup) {
            rules.pickup(Touch{item, *support, down, sim, room, deltaMS});
        } else if (item.type == ItemType::pickup && isCharacter(*support)) {
            rules.pickup(Touch{*support, item, up, sim, room, deltaMS});
        }
    }
    // The pickup handler may have removed either item, so both are checked before anything is made
    // to vanish.
    if (!rules.vanishNow || !isInRoom(room, item) || !isInRoom(room, *support)) {
        return;
    }
    // The support's rule is not asked for its `on` value: being stood on is enough. The item's own
    // rule below has to say touch.
    if (support->state.disappearing && typeAdmitted(*support->state.disappearing, item.type)) {
        rules.vanishNow(sim, room, *support);
    }
    const auto& ownRule = item.state.disappearing;
    if (ownRule && ownRule->on == DisappearOn::touch && typeAdmitted(*ownRule, support->type)) {
        rules.vanishNow(sim, room, item);
    }
}

bool movesByVelocity(const ItemInPlay& item) {
    return isFreeItem(item) || item.type == ItemType::lift || item.type == ItemType::firedDoughnut;
}

std::optional<double> speedCapOf(const ItemInPlay& item) {
    std::optional<MonsterKind> kind;
    if (const auto* monster = configAs<MonsterConfig>(item)) {
        kind = monster->which;
    }
    const auto speed = groundSpeed(item.type, kind);
    if (!speed) {
        return std::nullopt;
    }
    return speedCapFactor * *speed;
}

bool isCrownPickup(const ItemInPlay& item) {
    const auto* pickup = configAs<PickupConfig>(item);
    return pickup && pickup->gives == PickupGives::crown;
}

} // namespace

// The table is filled on the first call, so tickBehavioursOf must give its final answers by then.
// A type added to movesByVelocity belongs here too, or tickItem may return before moving it.
bool hasTickWork(const ItemInPlay& item) {
    // Only free items stand, and only free items, lifts and fired doughnuts move by velocity. Both depend on the
    // type alone, and the tick asks for every item of every sub-step, so the answers are worked out once.
    static const std::array<bool, itemTypeCount> byType = [] {
        std::array<bool, itemTypeCount> table{};
        for (int index = 0; index < itemTypeCount; ++index) {
            const auto type = static_cast<ItemType>(index);
            table[static_cast<std::size_t>(index)] = tickBehavioursOf(type).count != 0 || isFreeItemType(type) ||
                                                     type == ItemType::lift || type == ItemType::firedDoughnut;
        }
        return table;
    }();
    return byType[static_cast<std::size_t>(item.type)];
}

void tickItem(Simulation& sim, RoomState& room, ItemInPlay& item, double deltaMS) {
    if (!hasTickWork(item)) {
        return;
    }
    const TickBehaviourList& behaviours = tickBehavioursOf(item.type);
    deadlyContactByStanding(sim, room, item, standingOn(room, item), deltaMS);
    if (!isInRoom(room, item)) {
        return;
    }

    MechanicResults results;
    const ItemTick tick{item, room, sim, deltaMS};
    for (TickBehaviour behaviour : behaviours.list()) {
        results.add(behaviour(tick));
        // Returning here drops the results gathered so far, none of which has been applied.
        if (!isInRoom(room, item)) {
            return;
        }
    }

    contactEffectsOfStanding(sim, room, item, deltaMS);
    if (!isInRoom(room, item)) {
        return;
    }

    // Fired doughnuts are left out: velocities in their results are ignored, though they still
    // move below by those already in their state.
    const bool acceptsVelocities = isFreeItem(item) || item.type == ItemType::lift;
    Xyz displacement;
    bool anyPosition = false;
    for (const MechanicResult& result : results) {
        if (result.movementType == MovementType::position) {
            displacement = displacement + result.posDelta;
            anyPosition = true;
        } else if (result.movementType == MovementType::vel && acceptsVelocities) {
            for (int kind = 0; kind < velocityKindCount; ++kind) {
                if (const auto& velocity = result.vels[static_cast<std::size_t>(kind)]) {
                    // For one kind a later result overwrites an earlier one, whereas position
                    // deltas add up.
                    item.state.vels.set(static_cast<VelocityKind>(kind), *velocity);
                }
            }
        }
        applyStateDelta(item, result.stateDelta);
    }
    if (movesByVelocity(item)) {
        // Comes after the loop so that velocities just set count in this sub-step, next to kinds
        // kept from before. A sum of 0.05 over 20 ms adds 1 unit.
        displacement = displacement + item.state.vels.sum() * deltaMS;
    }

    if (isCrownPickup(item)) {
        emitCrownSparkles(sim, room, item, deltaMS);
    }

    // A single position result lifts the cap from the whole displacement, velocities included.
    if (!anyPosition) {
        if (const auto cap = speedCapOf(item)) {
            // The divisor never drops below tolerance, however short the sub-step.
            const double step = std::max(deltaMS, tolerance);
            const double speed = horizontalLength(displacement) / step;
            if (speed > *cap) {
                // With x 3, y 4 and 20 ms the speed is 5 / 20 = 0.25. A cap of 0.1 gives a scale
                // of 0.4, hence x 1.2 and y 1.6. z is left alone, so vertical movement is not
                // slowed.
                const double scale = *cap / speed;
                displacement.x *= scale;
                displacement.y *= scale;
            }
        }
    }

    moveItem({item, displacement, sim, room, deltaMS, dispatchTouch});
    if (isFreeItem(item) && isInRoom(room, item)) {
        applyLatentMovement(sim, room, item, deltaMS, dispatchTouch);
    }
}

} // namespace tw
