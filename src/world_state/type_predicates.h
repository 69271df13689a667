// The item type predicates every engine behaviour asks: character, free, deadly, portable, sliding, solid.
#pragma once

#include "campaign/item_type.h"
#include "world_state/item_in_play.h"

namespace tw {

/// "tibbit", "wendle" or "tibbitWendle".
bool isCharacterType(ItemType type);
bool isCharacter(const ItemInPlay& item);
/// Items that fall, are pushed and stand on things: characters, monsters, balls, blocks that move, pickups, ...
bool isFreeItemType(ItemType type);
bool isFreeItem(const ItemInPlay& item);
/// "ball", "slidingBlock", "slidingDeadly".
bool isSlidingType(ItemType type);
bool isSliding(const ItemInPlay& item);
/// Activated monsters, deadly blocks that are not disabled, moveable and sliding deadlies, deadly floors.
bool isDeadly(const ItemInPlay& item);
/// What the bag can carry: portable blocks, springs, scenery, portable teleporters, pickups, pucks and the
/// small monsters.
bool isPortable(const ItemInPlay& item);
/// Whether the item blocks `mover`; without a mover, the general answer.
bool isSolid(const ItemInPlay& item, const ItemInPlay* mover = nullptr);

/// The order in which touches are handled and supports chosen; lower first.
int touchPriority(ItemType type);

} // namespace tw
