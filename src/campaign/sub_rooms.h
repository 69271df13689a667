// Which part of a multi-cell room a position lies in, as the map and the cheats need it.
#pragma once

#include "campaign/definitions.h"
#include "campaign/geometry.h"

#include <string>
#include <string_view>

namespace tw {

/// "fine" positions are in game units; "blocks" positions are in blocks.
enum class PositionPrecision { fine, blocks };

/// True when `subRoomName` is "*", the room has no sub-rooms or one named "*", or the position (blocks)
/// lies inside the named part's floor rectangle.
bool itemIsInSubRoom(const Xyz& position, std::string_view subRoomName, const RoomDefinition& room);

/// "*" for a room without parts; otherwise the first part (in name order) containing the position, or the
/// nearest one. Throws when the room's sub-room map is empty.
std::string subRoomOf(const Xyz& position, PositionPrecision precision, const RoomDefinition& room);

} // namespace tw
