// Moving a character into another room: the destination, the arrival point, walking in through a doorway
// and what is recorded on arrival.
#pragma once

#include "engine/touch.h"
#include "world_state/game_state.h"

#include <string>

namespace tw {

struct Simulation;

enum class RoomChangeType { portal, teleport, levelSelect };

struct RoomChange {
    std::string toRoomId;
    RoomChangeType changeType = RoomChangeType::levelSelect;
    /// The portal or teleporter used; null for a level select.
    const ItemInPlay* sourceItem = nullptr;
    /// Defaults to the controlled character.
    CharacterName character;
};

/// Returns the destination room. Fails for a character in no room, the same room (except teleports), or a
/// room the campaign does not have.
RoomState& changeCharacterRoom(Simulation& sim, const RoomChange& change);

/// The touch rule of portals: a character moving out through a portal changes room.
void onPortalTouch(const Touch& touch);

/// The level select of the cheats and of `GameApi::changeRoom`: the controlled character into the room.
void levelSelectRoomChange(Simulation& sim, const std::string& roomId);

} // namespace tw
