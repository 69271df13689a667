// Items in play as JSON, the form saved games hold them in.
#pragma once

#include "support/json_text.h"
#include "world_state/item_in_play.h"

#include <string_view>

namespace tw {

/// Every field of the item, its configuration as written in the definition plus what room entry added.
Json itemInPlayToJson(const ItemInPlay& item);

/// Reads an item written by itemInPlayToJson. `roomId` names the room in messages. Fails with a message naming
/// the item and the field at fault.
ItemInPlay itemInPlayFromJson(const Json& json, std::string_view roomId = "");

} // namespace tw
