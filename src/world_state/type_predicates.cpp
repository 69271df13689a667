// Item type predicates and touch priorities.
#include "world_state/type_predicates.h"

#include <cmath>

namespace tw {

// Answers questions about an item from its type, and where the type is not enough, from its config
// or current state. The free, sliding and character checks are fixed lists of types, while
// deadliness, portability and solidity can differ between two items of one type. isSolid also
// depends on who is moving, and it relies on the character check for portals. touchPriority turns
// a type into a rank where the lower number goes first.
bool isCharacterType(ItemType type) {
    return type == ItemType::tibbit || type == ItemType::wendle || type == ItemType::tibbitWendle;
}
bool isCharacter(const ItemInPlay& item) {
    return isCharacterType(item.type);
}

bool isFreeItemType(ItemType type) {
    switch (type) {
    case ItemType::tibbit:
    case ItemType::wendle:
    case ItemType::tibbitWendle:
    case ItemType::monster:
    case ItemType::ball:
    case ItemType::charles:
    case ItemType::pushableBlock:
    case ItemType::movingPlatform:
    case ItemType::moveableDeadly:
    case ItemType::pickup:
    case ItemType::portableBlock:
    case ItemType::slidingBlock:
    case ItemType::slidingDeadly:
    case ItemType::spring:
    case ItemType::sceneryPlayer:
    case ItemType::sceneryCrown:
    case ItemType::portableTeleporter:
        return true;
    // A type missing from the list counts as not free, so a new type that should fall or be pushed
    // has to be added above.
    default:
        return false;
    }
}
bool isFreeItem(const ItemInPlay& item) {
    return isFreeItemType(item.type);
}

bool isSlidingType(ItemType type) {
    return type == ItemType::ball || type == ItemType::slidingBlock || type == ItemType::slidingDeadly;
}
bool isSliding(const ItemInPlay& item) {
    return isSlidingType(item.type);
}

bool isDeadly(const ItemInPlay& item) {
    switch (item.type) {
    case ItemType::monster: {
        const auto* monster = statePart<MonsterState>(item);
        // Without its state part a monster counts as harmless, the opposite of the deadly block
        // below.
        return monster && monster->activated;
    }
    case ItemType::deadlyBlock: {
        const auto* block = statePart<DeadlyBlockState>(item);
        // Deadly unless a state part says it is disabled, so a block with no such part still
        // kills.
        return !block || !block->disabled;
    }
    case ItemType::moveableDeadly:
    case ItemType::slidingDeadly:
        return true;
    case ItemType::floor: {
        const auto* floor = floorConfigOf(item);
        return floor && floor->floorType == FloorType::deadly;
    }
    default:
        return false;
    }
}

bool isPortable(const ItemInPlay& item) {
    switch (item.type) {
    case ItemType::portableBlock:
    case ItemType::spring:
    case ItemType::sceneryPlayer:
    case ItemType::sceneryCrown:
    case ItemType::portableTeleporter:
    case ItemType::pickup:
        return true;
    case ItemType::slidingBlock: {
        const auto* config = configAs<SlidingBlockConfig>(item);
        // The style decides: a puck can be carried, a sliding block of another style or without a
        // config cannot.
        return config && config->style == SlidingBlockStyle::puck;
    }
    case ItemType::monster: {
        const auto* config = configAs<MonsterConfig>(item);
        if (!config) {
            return false;
        }
        // Monsters are portable by kind, and a kind not named here stays out of the bag.
        switch (config->which) {
        case MonsterKind::dalek:
        case MonsterKind::turtle:
        case MonsterKind::elephantHead:
        case MonsterKind::homingBot:
        case MonsterKind::helicopterBug:
            return true;
        default:
            return false;
        }
    }
    default:
        return false;
    }
}

bool isSolid(const ItemInPlay& item, const ItemInPlay* mover) {
    switch (item.type) {
    case ItemType::bubbles:
    case ItemType::stopAutowalk:
    case ItemType::firedDoughnut:
    case ItemType::floatingText:
    case ItemType::emitter:
    case ItemType::timer:
    case ItemType::particle:
    case ItemType::soundEffect:
    case ItemType::outOfBounds:
        return false;
    case ItemType::floor: {
        const auto* floor = floorConfigOf(item);
        // A floor without a config is solid; just the explicit type none lets things through.
        return !floor || floor->floorType != FloorType::none;
    }
    case ItemType::lightBeam:
        // Blocks monsters alone. With no mover given the answer is false, so a general query sees
        // the beam as passable.
        return mover != nullptr && mover->type == ItemType::monster;
    case ItemType::portal: {
        const auto* portal = configAs<PortalConfig>(item);
        // A portal with any vertical direction blocks nobody, whoever moves. The sideways ones,
        // and a portal without a config, let characters through and stop everything else,
        // including a query without a mover.
        if (portal && std::abs(portal->direction.z) > 0) {
            return false;
        }
        return mover == nullptr || !isCharacter(*mover);
    }
    default:
        return true;
    }
}

// The numbers matter by their order alone. findSupport prefers the lowest, so an item resting on
// both a switch (10) and a block (20) is held by the switch, and a monster (100) is chosen over
// neither. Changing a number can therefore change what an item stands on. The switch has no
// default, which lets a compiler that warns about unhandled enumerators point out a new type.
int touchPriority(ItemType type) {
    switch (type) {
    case ItemType::stopAutowalk:
    case ItemType::portal:
    case ItemType::wall:
    case ItemType::blocker:
    case ItemType::doorLegs:
    case ItemType::sceneryPlayer:
    case ItemType::bubbles:
        return 5;
    case ItemType::switchItem:
    case ItemType::button:
    case ItemType::mirror:
        return 10;
    case ItemType::doorFrame:
        return 15;
    case ItemType::ball:
        return 18;
    case ItemType::block:
    case ItemType::barrier:
    case ItemType::lamp:
    case ItemType::lightBeam:
    case ItemType::floor:
    case ItemType::hushPuppy:
    case ItemType::teleporter:
    case ItemType::portableTeleporter:
        return 20;
    case ItemType::lift:
    case ItemType::movingPlatform:
    case ItemType::pushableBlock:
    case ItemType::portableBlock:
    case ItemType::sceneryCrown:
    case ItemType::slidingBlock:
    case ItemType::spring:
        return 30;
    case ItemType::joystick:
    case ItemType::charles:
    case ItemType::conveyor:
        return 40;
    case ItemType::tibbit:
    case ItemType::wendle:
    case ItemType::tibbitWendle:
        return 50;
    case ItemType::pickup:
        return 80;
    case ItemType::firedDoughnut:
        return 90;
    case ItemType::spikes:
        return 98;
    case ItemType::slidingDeadly:
    case ItemType::moveableDeadly:
    case ItemType::deadlyBlock:
    case ItemType::monster:
        return 100;
    case ItemType::floatingText:
    case ItemType::particle:
    case ItemType::emitter:
    case ItemType::timer:
    case ItemType::soundEffect:
    case ItemType::outOfBounds:
        return 200;
    case ItemType::door:
    case ItemType::player:
        // Definitions only; never items in play.
        return 200;
    }
    // Reached by a value that matches no case; it ranks last with the types that are not touched
    // as solid things.
    return 200;
}

} // namespace tw
