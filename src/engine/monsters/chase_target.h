// Which playable character a monster goes after.
#pragma once

#include "world_state/game_state.h"
#include "world_state/item_in_play.h"
#include "world_state/room_state.h"

namespace tw {

/// The item whose id is the character's name, or null; answered from the room's remembered lookups while its
/// items stay the same.
ItemInPlay* playableWithId(const RoomState& room, CharacterName name);

/// The joined character when it is in the room (none while it is recovering from a death); otherwise the
/// nearer of tibbit and wendle by the horizontal distance between box corners, wendle on a tie, leaving out
/// a character that is dying or recovering. None when nobody qualifies.
ItemInPlay* chooseTarget(const Box& box, const RoomState& room);

} // namespace tw
