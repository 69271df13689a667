// wendle's bag: putting the carried item down and picking a portable item up.
#pragma once

#include "engine/item_tick.h"

namespace tw {

/// Acts directly: puts the carried item down under the character, which rises on top of it.
std::optional<MechanicResult> putDownBehaviour(const ItemTick& tick);

/// Acts directly: marks the item the character would pick up next and picks it up on "carry".
std::optional<MechanicResult> pickUpBehaviour(const ItemTick& tick);

/// Whether everything solid in the block above the item could be lifted by putting something under it.
bool canPutDownHere(const RoomState& room, const ItemInPlay& item);

} // namespace tw
