// wendle's bag: putting the carried item down and picking a portable item up.
#pragma once

#include "engine/item_tick.h"

namespace tw {

/// Acts directly: puts the carried item down under the character, which rises on top of it.
void putDownBehaviour(const ItemTick& tick, MechanicResults& results);

/// Acts directly: marks the item the character would pick up next and picks it up on "carry".
void pickUpBehaviour(const ItemTick& tick, MechanicResults& results);

/// Whether everything solid in the block above the item could be lifted by putting something under it.
bool canPutDownHere(const RoomState& room, const ItemInPlay& item);

} // namespace tw
