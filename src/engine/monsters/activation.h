// Waking monsters and moving platforms: by a playable coming near or standing on them.
#pragma once

#include "engine/item_tick.h"

namespace tw {

/// The tick step that changes `activated` and `everActivated` by the item's activation mode; runs before
/// the movement step.
void activationBehaviour(const ItemTick& tick, MechanicResults& results);

/// A toaster is switched off while an activated monster stands on it: call when a monster is activated.
void disableToasterUnder(RoomState& room, const ItemInPlay& monster);

} // namespace tw
