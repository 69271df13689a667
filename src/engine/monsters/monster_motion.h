// What the monster rules read and change of a monster or a moving platform, whichever it is: both walk,
// turn and wake by the same rules, but keep their fields in different state records.
#pragma once

#include "campaign/definition_enums.h"
#include "world_state/item_in_play.h"
#include "world_state/room_state.h"

#include <optional>

namespace tw {

struct MonsterMotion {
    Movement movement;
    Activation activation;
    bool& activated;
    bool& everActivated;
    Xyz& facing;
    std::optional<double>& durationOfTouch;
    /// Null for a moving platform.
    MonsterState* monster;
    /// The kind's ground speed.
    double speed;
};

/// The motion fields of a "monster" or "movingPlatform"; none for any other item.
std::optional<MonsterMotion> monsterMotionOf(ItemInPlay& item);

/// The chance draw of one item at one moment: the number hash of its hash plus the room time.
double perItemDraw(const ItemInPlay& item, const RoomState& room);

/// Whether the item rests on something now (no grace after walking off an edge).
bool standsOnSomething(const ItemInPlay& item);

} // namespace tw
