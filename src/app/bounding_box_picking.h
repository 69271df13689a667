// The cheats' bounding boxes under the pointer: which shown item the pointer is over, the three lines its hover
// shows, and the room a tap on it leads to.
#pragma once

#include "world_state/room_state.h"

#include <optional>
#include <string>
#include <vector>

namespace tw::app {

/// The item of one of `types` whose projected box holds `roomPoint` (room-space screen pixels under the camera
/// angle); of several, the one drawn smallest. Null when none.
const ItemInPlay* itemUnderPointer(const RoomState& room, const std::vector<std::string>& types, const Xy& roomPoint,
                                   const Xy& cameraAngle);

/// Its id and type separated by a space; "at (x, y, z)"; "size (xd, yd, zd)".
std::vector<std::string> boundingBoxHoverLines(const ItemInPlay& item);

/// Where tapping the item takes the current character: a teleporter's or door frame's room (not "$$final"),
/// or for a lift the room above the lift's sub-room; none for anything else.
std::optional<std::string> tapDestination(const ItemInPlay& item, const RoomState& room);

} // namespace tw::app
