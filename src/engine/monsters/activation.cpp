// Activation modes. "on", "off" and "while-player-near" change only by switches; "after-player-near" wakes
// for good the first time a target comes within three blocks; "on-stand" wakes when a playable stands on it.
#include "engine/monsters/activation.h"

#include "engine/monsters/chase_target.h"
#include "engine/monsters/monster_motion.h"
#include "engine/standing_maintenance.h"
#include "world_state/type_predicates.h"

#include <cassert>
#include <cmath>
#include <stdexcept>
#include <string>

namespace tw {

namespace {

/// Three blocks, measured between box corners on x and on y separately.
constexpr double nearDistance = 48;

bool targetIsNear(const ItemInPlay& item, const RoomState& room) {
    const ItemInPlay* target = chooseTarget(item.state.box, room);
    return target && std::abs(target->state.box.x - item.state.box.x) < nearDistance &&
           std::abs(target->state.box.y - item.state.box.y) < nearDistance;
}

bool standsOnByPlayable(const ItemInPlay& item, const RoomState& room) {
    for (const ItemRef& ref : item.state.stoodOnBy) {
        const ItemInPlay* stander = room.items.resolve(ref);
        if (stander && isCharacter(*stander)) {
            return true;
        }
    }
    return false;
}

MechanicResult activating(bool activated) {
    MechanicResult result;
    result.stateDelta.activated = activated;
    if (activated) {
        result.stateDelta.everActivated = true;
    }
    return result;
}

/// The activation this tick, if the mode changes it: true wakes the item, false keeps it asleep.
std::optional<bool> activationChange(const MonsterMotion& motion, const ItemInPlay& item, const RoomState& room) {
    switch (motion.activation) {
    case Activation::on:
    case Activation::off:
    case Activation::whilePlayerNear:
        return std::nullopt;
    case Activation::afterPlayerNear:
        if (motion.activated || motion.everActivated) {
            return std::nullopt;
        }
        return targetIsNear(item, room);
    case Activation::onStand:
        if (motion.activated || !standsOnByPlayable(item, room)) {
            return std::nullopt;
        }
        return true;
    }
    throw std::logic_error("unrecognised item.config.activated " + std::to_string(static_cast<int>(motion.activation)));
}

} // namespace

void disableToasterUnder(RoomState& room, const ItemInPlay& monster) {
    ItemInPlay* support = standingOn(room, monster);
    const auto* block = support ? configAs<DeadlyBlockConfig>(*support) : nullptr;
    if (block && block->style == DeadlyBlockStyle::toaster) {
        statePart<DeadlyBlockState>(*support)->disabled = true;
    }
}

std::optional<MechanicResult> activationBehaviour(const ItemTick& tick) {
    const auto motion = monsterMotionOf(tick.item);
    assert(motion && "the activation step runs only for monsters and moving platforms");
    const auto change = activationChange(*motion, tick.item, tick.room);
    if (!change) {
        return std::nullopt;
    }
    if (*change && motion->monster) {
        disableToasterUnder(tick.room, tick.item);
    }
    return activating(*change);
}

} // namespace tw
