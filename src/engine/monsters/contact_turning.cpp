// Turning on contact. A turn needs 150 ms of pressing (gathered over contacts since the last turn), so that
// a monster pressed into a corner does not spin on the spot; it works on the walking velocity, with the
// facing following it, and on the old facing when the turned velocity is zero.
#include "engine/monsters/contact_turning.h"

#include "engine/box_geometry.h"
#include "engine/monsters/monster_motion.h"
#include "engine/vector_math.h"
#include "world_state/hashes.h"
#include "world_state/type_predicates.h"

#include <cassert>
#include <stdexcept>
#include <string>

namespace tw {

namespace {

constexpr double pressBeforeTurningMs = 150;
/// Above this second draw a "perpendicular-or-reverse" turn also faces about (the velocity does not).
constexpr double faceAboutChance = 0.66;

enum class Turn { opposite, clockwise, anticlockwise, perpendicular, perpendicularOrReverse };

/// How the rule turns on contact; none for rules that keep going (or stop) instead.
std::optional<Turn> turnOf(Movement movement) {
    switch (movement) {
    case Movement::patrolRandomlyXy4:
        return Turn::perpendicular;
    case Movement::patrolRandomlyXy4AndReverse:
        return Turn::perpendicularOrReverse;
    case Movement::backForth:
    case Movement::patrolRandomlyDiagonal:
    case Movement::patrolRandomlyXy8:
        return Turn::opposite;
    case Movement::clockwise:
        return Turn::clockwise;
    case Movement::anticlockwise:
        return Turn::anticlockwise;
    case Movement::towardsTrippedOnAxisXy4:
    case Movement::towardsOnShortestAxisXy4:
    case Movement::towardsAnalogue:
    case Movement::towardsAnalogueUnlessPlanetCrowns:
    case Movement::turnToPlayer:
    case Movement::forwards:
        return std::nullopt;
    }
    throw std::logic_error("this should be unreachable; movement= " + std::to_string(static_cast<int>(movement)));
}

/// Turns a horizontal vector; `contact` separates the boxes and `draw` picks the perpendicular's side.
Xyz turned(Turn turn, const Xyz& w, const Xyz& contact, double draw) {
    switch (turn) {
    case Turn::opposite:
        return {contact.x != 0 ? -w.x : w.x, contact.y != 0 ? -w.y : w.y, 0};
    case Turn::anticlockwise:
        return {w.y, -w.x, 0};
    case Turn::clockwise:
        return {-w.y, w.x, 0};
    case Turn::perpendicular:
    case Turn::perpendicularOrReverse: {
        const double side = draw < 0.5 ? -1 : 1;
        return {contact.x == 0 ? side * w.y : 0, contact.y == 0 ? side * w.x : 0, 0};
    }
    }
    throw std::logic_error("unknown turn");
}

void turnOnContact(const Touch& touch, const MonsterMotion& motion, Turn turn) {
    ItemInPlay& item = touch.movingItem;
    if (!motion.activated) {
        return;
    }
    const std::optional<double> pressed = motion.durationOfTouch;
    if (pressed) {
        motion.durationOfTouch = *pressed + touch.deltaMS;
        if (*motion.durationOfTouch < pressBeforeTurningMs) {
            return;
        }
    }
    const Xyz contact = separationVector(item.state.box, touch.touchedItem.state.box);
    if (contact.x == 0 && contact.y == 0) {
        return;
    }
    const double draw = perItemDraw(item, touch.room);
    const Xyz walking = item.state.vels.get(VelocityKind::walking);
    const Xyz newWalking = turned(turn, walking, contact, draw);
    item.state.vels.set(VelocityKind::walking, newWalking);
    motion.facing = isZero(newWalking) ? turned(turn, motion.facing, contact, draw) : unit(newWalking);
    if (turn == Turn::perpendicularOrReverse && numberHash(draw) > faceAboutChance) {
        motion.facing = motion.facing * -1;
    }
    motion.durationOfTouch = 0;
}

} // namespace

void onMonsterTouch(const Touch& touch) {
    ItemInPlay& item = touch.movingItem;
    const auto motion = monsterMotionOf(item);
    assert(motion && "the monster touch rule is dispatched only for monsters and moving platforms");
    if (!isSolid(touch.touchedItem, &item)) {
        return;
    }
    if (motion->movement == Movement::towardsTrippedOnAxisXy4) {
        // Tripped monsters charge until they hit something, then wait for the next playable to line up.
        if (touch.movementVector.z >= 0) {
            item.state.vels.set(VelocityKind::walking, {});
        }
        return;
    }
    if (const auto turn = turnOf(motion->movement)) {
        turnOnContact(touch, *motion, *turn);
    }
}

} // namespace tw
