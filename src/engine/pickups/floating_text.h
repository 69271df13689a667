// The floating text a pickup leaves where it was.
#pragma once

#include "world_state/room_state.h"

#include <memory>
#include <string>
#include <vector>

namespace tw {

/// How long pickup texts float.
inline constexpr double floatingTextMs = 3000;

/// "floatingText-" + the pickup id: a point half a block above the pickup's centre, expiring after three
/// seconds of the room's time.
std::unique_ptr<ItemInPlay> pickupFloatingText(const RoomState& room, const ItemInPlay& pickup,
                                               const std::vector<std::string>& lines);

/// As pickupFloatingText, added to the room.
ItemInPlay& addPickupFloatingText(RoomState& room, const ItemInPlay& pickup, const std::vector<std::string>& lines);

} // namespace tw
