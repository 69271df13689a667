// Touch rules in order: characters meeting deadly items, portals and pickups (both ways round), sliding
// items, monsters and doughnuts, mechanisms by type, then vanishing.
#include "engine/touch_dispatcher.h"

#include "engine/item_behaviours.h"
#include "engine/lives.h"
#include "engine/simulation.h"
#include "support/log.h"
#include "world_state/room_entry.h"
#include "world_state/type_predicates.h"

namespace tw {

namespace {

// Sorts one overlap between a moving item and a touched one into calls on the handlers held by
// touchRules(), where a null handler means nothing happens. The checks in dispatchTouch are
// independent, so a single touch can fire several handlers in turn. A character's own meetings are
// first recast with the character as the moving item, whichever of the two really moved, while the
// movement vector stays the real mover's. Of deadly, portal and pickup only the first match runs.
// Out-of-bounds touches skip these rules and reset or remove the mover.
void characterMeets(const Touch& touch, ItemInPlay& character, ItemInPlay& other) {
    const TouchRules& rules = touchRules();
    const Touch asCharacter{character, other, touch.movementVector, touch.sim, touch.room, touch.deltaMS};
    if (isDeadly(other)) {
        if (rules.death) {
            rules.death(asCharacter);
        }
    } else if (other.type == ItemType::portal) {
        if (rules.portal) {
            rules.portal(asCharacter);
        }
    } else if (other.type == ItemType::pickup) {
        if (rules.pickup) {
            rules.pickup(asCharacter);
        }
    }
}

bool keepsAutoWalk(ItemType touchedType) {
    return touchedType == ItemType::floor || touchedType == ItemType::doorLegs || touchedType == ItemType::doorFrame ||
           touchedType == ItemType::portal;
}

bool isMonsterLike(const ItemInPlay& item) {
    return item.type == ItemType::monster || item.type == ItemType::movingPlatform;
}

void callIfSet(TouchHandler handler, const Touch& touch) {
    if (handler) {
        handler(touch);
    }
}

} // namespace

void dispatchTouch(const Touch& touch) {
    const TouchRules& rules = touchRules();
    ItemInPlay& moving = touch.movingItem;
    ItemInPlay& touched = touch.touchedItem;
    if (isCharacter(moving)) {
        characterMeets(touch, moving, touched);
        // Touching a floor, a door part or a portal leaves auto-walk on; touching another type
        // ends it.
        if (!keepsAutoWalk(touched.type)) {
            playableFields(moving)->autoWalk = false;
        }
    }
    // No else here: when two characters touch, the rules run once from each side.
    if (isCharacter(touched)) {
        characterMeets(touch, touched, moving);
    }
    if (isSliding(touched)) {
        callIfSet(rules.startSliding, touch);
    }
    if (isSliding(moving)) {
        callIfSet(rules.slidingResponse, touch);
    }
    if ((moving.type == ItemType::monster && touched.type == ItemType::firedDoughnut) ||
        (moving.type == ItemType::firedDoughnut && touched.type == ItemType::monster)) {
        callIfSet(rules.distractMonster, touch);
    }
    if (isMonsterLike(moving)) {
        callIfSet(rules.monsterCollision, touch);
    }
    // The table is indexed by the numeric value of ItemType, so it needs a slot for each type.
    callIfSet(rules.whenTouched[static_cast<std::size_t>(touched.type)], touch);
    if (touched.state.disappearing) {
        callIfSet(rules.vanishOnTouch, touch);
    }
    // The roles are swapped so that the handler finds the disappearing item as touchedItem. The
    // mover vanishes only against something solid to it.
    if (moving.state.disappearing && isSolid(touched, &moving)) {
        callIfSet(rules.vanishOnTouch,
                  Touch{touched, moving, touch.movementVector, touch.sim, touch.room, touch.deltaMS});
    }
}

void onOutOfBoundsTouch(const Touch& touch) {
    ItemInPlay& item = touch.movingItem;
    // An item that has already left the room must not be reset or removed again.
    if (!isInRoom(touch.room, item)) {
        return;
    }
    const std::string type(itemTypeName(item.type));
    if (isCharacter(item)) {
        log::warning("an item of type " + type + " touched out of bounds and is being reset");
        resetPlayable(touch.sim, item);
        return;
    }
    log::warning("an item of type " + type + " touched out of bounds and is being deleted");
    removeItemFromRoom(touch.room, item);
}

} // namespace tw
