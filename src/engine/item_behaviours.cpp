// The behaviour table: which tick behaviours each item type runs, in order, and the touch rules by type.
#include "engine/item_behaviours.h"

#include "engine/characters/carrying.h"
#include "engine/characters/character_input.h"
#include "engine/characters/firing.h"
#include "engine/characters/jumping.h"
#include "engine/characters/visual_facing.h"
#include "engine/characters/walking.h"
#include "engine/death.h"
#include "engine/gravity.h"
#include "engine/lives.h"
#include "engine/mechanics/button.h"
#include "engine/mechanics/conveyor.h"
#include "engine/mechanics/emitter.h"
#include "engine/mechanics/joystick.h"
#include "engine/mechanics/lift.h"
#include "engine/mechanics/light_beams.h"
#include "engine/mechanics/mirror.h"
#include "engine/mechanics/sliding.h"
#include "engine/mechanics/switches.h"
#include "engine/mechanics/timer.h"
#include "engine/mechanics/vanishing.h"
#include "engine/monsters/activation.h"
#include "engine/monsters/contact_turning.h"
#include "engine/monsters/doughnut_hit.h"
#include "engine/monsters/movement.h"
#include "engine/pickups/collect_pickup.h"
#include "engine/room_change.h"
#include "engine/simulation.h"
#include "engine/teleporting.h"
#include "engine/touch_dispatcher.h"
#include "world_state/type_predicates.h"

namespace tw {

namespace {

// Builds two lookup tables, each on first use, and hands out const references to them: the ordered
// tick steps of an item type, and the handlers for touches. Steps share one signature, taking an
// ItemTick and giving back a mechanic result or nothing, and small adapters here fit gravity and
// the control check to it. Free types get their shared steps first and their own are appended
// behind them, so the order of building is the order of running. A type given no steps keeps an
// empty list, and a touch rule left unset stays null.
std::optional<MechanicResult> gravityBehaviour(const ItemTick& tick) {
    return gravityResult(tick.item, tick.room, tick.deltaMS);
}

/// The steps only the controlled character takes.
template <TickBehaviour behaviour> std::optional<MechanicResult> whenControlled(const ItemTick& tick) {
    // Control is tested on each call, not when the table is built, so a swop needs no new table.
    // The behaviour is a template argument, which leaves a plain function that fits the
    // TickBehaviour pointer.
    return isControlled(tick.sim.gameState, tick.item) ? behaviour(tick) : std::nullopt;
}

using BehaviourTable = std::array<TickBehaviourList, itemTypeCount>;

void append(TickBehaviourList& list, std::initializer_list<TickBehaviour> steps) {
    for (TickBehaviour step : steps) {
        // Steps go behind those already there, and callers keep the total within the capacity of
        // 10. The longest list is tibbitWendle's: 7 of its own, plus the 2 shared ones if that
        // type is free, makes 9.
        list.steps[list.count++] = step;
    }
}

void appendMechanisms(BehaviourTable& table) {
    append(table[static_cast<std::size_t>(ItemType::lift)], {liftBehaviour});
    append(table[static_cast<std::size_t>(ItemType::button)], {buttonBehaviour});
    append(table[static_cast<std::size_t>(ItemType::timer)], {timerBehaviour});
    append(table[static_cast<std::size_t>(ItemType::emitter)], {emitterBehaviour});
    append(table[static_cast<std::size_t>(ItemType::lamp)], {lampBehaviour});
}

BehaviourTable buildBehaviourTable() {
    BehaviourTable table{};
    for (int index = 0; index < itemTypeCount; ++index) {
        const auto type = static_cast<ItemType>(index);
        // Runs before the type-specific appends so that these two steps lead the list. State
        // overwrites are applied in the order returned, so moving this loop would change which one
        // comes last.
        if (isFreeItemType(type)) {
            append(table[static_cast<std::size_t>(index)], {gravityBehaviour, movingFloorBehaviour});
        }
    }
    auto& tibbit = table[static_cast<std::size_t>(ItemType::tibbit)];
    append(tibbit, {walkingBehaviour, visualFacingBehaviour, teleportBehaviour, whenControlled<jumpBehaviour>,
                    whenControlled<fireBehaviour>});
    auto& wendle = table[static_cast<std::size_t>(ItemType::wendle)];
    append(wendle, {walkingBehaviour, visualFacingBehaviour, teleportBehaviour, whenControlled<putDownBehaviour>,
                    whenControlled<jumpBehaviour>, whenControlled<pickUpBehaviour>});
    auto& joined = table[static_cast<std::size_t>(ItemType::tibbitWendle)];
    // Wendle's steps in the same order, with tibbit's firing added at the end. The first three run
    // even when the character is not controlled.
    append(joined, {walkingBehaviour, visualFacingBehaviour, teleportBehaviour, whenControlled<putDownBehaviour>,
                    whenControlled<jumpBehaviour>, whenControlled<pickUpBehaviour>, whenControlled<fireBehaviour>});
    append(table[static_cast<std::size_t>(ItemType::monster)], {activationBehaviour, movementBehaviour});
    append(table[static_cast<std::size_t>(ItemType::movingPlatform)], {activationBehaviour, movementBehaviour});
    appendMechanisms(table);
    return table;
}

TouchRules buildTouchRules() {
    TouchRules rules;
    rules.whenTouched[static_cast<std::size_t>(ItemType::outOfBounds)] = onOutOfBoundsTouch;
    // Dying has two stages: the death rule runs on the touch, this one once the animation has
    // expired.
    rules.loseLife = loseLife;
    rules.portal = onPortalTouch;
    rules.death = startDying;
    rules.pickup = collectPickup;
    rules.distractMonster = onDoughnutHit;
    rules.monsterCollision = onMonsterTouch;
    rules.startSliding = startSliding;
    rules.slidingResponse = slidingResponse;
    rules.whenTouched[static_cast<std::size_t>(ItemType::switchItem)] = onSwitchTouch;
    rules.whenTouched[static_cast<std::size_t>(ItemType::mirror)] = onMirrorTouch;
    rules.whenTouched[static_cast<std::size_t>(ItemType::joystick)] = onJoystickTouch;
    rules.vanishOnTouch = vanishOnTouch;
    rules.vanishNow = vanishNow;
    return rules;
}

} // namespace

const TickBehaviourList& tickBehavioursOf(ItemType type) {
    // Built once and kept until the program ends, so callers may hold on to the reference.
    static const BehaviourTable table = buildBehaviourTable();
    return table[static_cast<std::size_t>(type)];
}

const TouchRules& touchRules() {
    static const TouchRules rules = buildTouchRules();
    return rules;
}

} // namespace tw
