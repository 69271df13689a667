// Corner nudges: a walker blocked by the edge of something is slid sideways around it.
#pragma once

#include "world_state/item_in_play.h"
#include "world_state/room_state.h"

#include <optional>
#include <span>

namespace tw {

/// The sideways nudge for a subject that moved by `delta` from `startBox`, touched `touched`, and was held
/// back; none when no nudge applies.
std::optional<Xyz> cornerNudge(const ItemInPlay& subject, const Box& startBox, const Xyz& delta,
                               std::span<ItemInPlay* const> touched, const RoomState& room, double deltaMS);

} // namespace tw
