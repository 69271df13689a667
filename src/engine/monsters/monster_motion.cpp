// Reaching the shared motion fields of monsters and moving platforms.
#include "engine/monsters/monster_motion.h"

#include "engine/physics_constants.h"
#include "world_state/hashes.h"

#include <cassert>

namespace tw {

// Gives the movement rules one view of a monster or a moving platform. The rule values are copied
// out of the item's config, while the flags, facing and touch time are references into its state
// record, so a write through the view changes the item and the view must not outlive that record.
// The item's chance draw and its standing test sit beside it for rules that need them.
std::optional<MonsterMotion> monsterMotionOf(ItemInPlay& item) {
    if (auto* monster = statePart<MonsterState>(item)) {
        const auto* config = configAs<MonsterConfig>(item);
        assert(config && "a monster in play always has its definition's config");
        return MonsterMotion{config->movement,
                             config->activated,
                             monster->activated,
                             monster->everActivated,
                             monster->facing,
                             monster->durationOfTouch,
                             monster,
                             *groundSpeed(ItemType::monster, config->which)};
    }
    if (auto* platform = statePart<MovingPlatformState>(item)) {
        const auto* config = configAs<MovingPlatformConfig>(item);
        assert(config && "a moving platform in play always has its definition's config");
        // The speed always has a value here: a platform's factor of 1 gives (1 * 0.8 + 0.4) *
        // 0.025 = 0.03.
        return MonsterMotion{config->movement,
                             config->activated,
                             platform->activated,
                             platform->everActivated,
                             platform->facing,
                             platform->durationOfTouch,
                             nullptr,
                             *groundSpeed(ItemType::movingPlatform)};
    }
    return std::nullopt;
}

double perItemDraw(const ItemInPlay& item, const RoomState& room) {
    // Repeated calls at the same room time give the same draw, so a rule that needs a second
    // independent number must hash the result again.
    return numberHash(item.hash + room.roomTime);
}

bool standsOnSomething(const ItemInPlay& item) {
    // An item with no free record counts as standing on nothing.
    return item.state.free && item.state.free->standingOn;
}

} // namespace tw
