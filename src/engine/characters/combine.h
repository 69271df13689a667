// Joining tibbit and wendle into tibbitWendle and separating them again, as new items.
#pragma once

#include "world_state/game_state.h"
#include "world_state/item_in_play.h"

#include <memory>
#include <utility>

namespace tw {

/// The joined item where wendle stands, with both characters' own records.
std::unique_ptr<ItemInPlay> combinePlayables(const ItemInPlay& tibbit, const ItemInPlay& wendle,
                                             CharacterName previousPlayable);

/// tibbit (one block higher) and wendle at the joined item's place, each with its own record.
std::pair<std::unique_ptr<ItemInPlay>, std::unique_ptr<ItemInPlay>> separatePlayables(const ItemInPlay& tibbitWendle);

} // namespace tw
