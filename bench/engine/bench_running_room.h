// Keeping a benchmarked room running: the characters shielded so that nothing kills them, every monster awake,
// and a count of the monsters that moved, so a benchmark can show it still measures moving monsters.
#pragma once

#include "world_state/item_in_play.h"
#include "world_state/room_state.h"
#include "world_state/type_predicates.h"

#include <cstddef>
#include <vector>

namespace tw::bench {

/// Renews every character's shield as if it had just been collected.
inline void shieldCharacters(RoomState& room) {
    for (const auto& item : room.items) {
        if (TibbitFields* tibbit = tibbitState(*item)) {
            tibbit->shieldCollectedAt = tibbit->gameTime;
        }
        if (WendleFields* wendle = wendleState(*item)) {
            wendle->shieldCollectedAt = wendle->gameTime;
        }
    }
}

/// Switches on the monsters and moving platforms that wait for a switch or a stander.
inline void wakeMonsters(RoomState& room) {
    for (const auto& item : room.items) {
        if (auto* monster = statePart<MonsterState>(*item)) {
            monster->activated = monster->everActivated = true;
        } else if (auto* platform = statePart<MovingPlatformState>(*item)) {
            platform->activated = platform->everActivated = true;
        }
    }
}

inline bool isMonsterLike(const ItemInPlay& item) {
    return item.type == ItemType::monster || item.type == ItemType::movingPlatform;
}

/// The boxes of the monsters and moving platforms, in room order.
inline std::vector<Box> monsterBoxes(const RoomState& room) {
    std::vector<Box> boxes;
    for (const auto& item : room.items) {
        if (isMonsterLike(*item)) {
            boxes.push_back(item->state.box);
        }
    }
    return boxes;
}

inline std::size_t countMoved(const std::vector<Box>& now, const std::vector<Box>& before) {
    std::size_t moved = 0;
    for (std::size_t i = 0; i < now.size() && i < before.size(); ++i) {
        moved += now[i].x != before[i].x || now[i].y != before[i].y || now[i].z != before[i].z ? 1 : 0;
    }
    return moved;
}

} // namespace tw::bench
