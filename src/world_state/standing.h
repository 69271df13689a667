// The standing relation: which item rests on which, finding an item's support, starting and stopping to stand.
#pragma once

#include "world_state/item_in_play.h"
#include "world_state/room_state.h"

#include <span>

namespace tw {

inline constexpr double standingTolerance = 0.001;

/// True when `candidate` is solid for the item, is not the item itself, the item is not rising (gravity z above
/// 0), and a thin slab under the item's footprint reaches the candidate's top face.
bool isStandingOn(const ItemInPlay& item, const ItemInPlay& candidate, double heightTolerance = standingTolerance);

/// Among the candidates the item stands on, the one with the lowest touch priority, then the larger overlap in
/// x and y (the first found keeps a tie); null when it stands on none.
ItemInPlay* findSupport(const ItemInPlay& item, std::span<ItemInPlay* const> candidates);

/// `above` now stands on `below`. Fails with "<above> can't stand on <below> - its standingOn is not extensible"
/// for items nothing may stand on. `above` must be a free item.
void startStanding(ItemInPlay& above, ItemInPlay& below);

/// If the item stands on something, it stops: both sides forget the link and note the room time.
void stopStanding(ItemInPlay& item, RoomState& room);

} // namespace tw
