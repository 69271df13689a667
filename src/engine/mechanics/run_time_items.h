// Items made during play from a definition written on the spot: emissions and the bubbles of vanishing.
#pragma once

#include "support/json_text.h"
#include "world_state/item_in_play.h"
#include "world_state/room_entry.h"
#include "world_state/room_state.h"

#include <memory>
#include <string>

namespace tw {

struct RunTimeDefinition {
    std::string id;
    ItemType type = ItemType::bubbles;
    Json config = Json::object();
};

/// The first item the definition loader makes of the definition, placed at the origin and not yet in the
/// room; null when it makes none.
std::unique_ptr<ItemInPlay> itemFromRunTimeDefinition(const RoomState& room, const RunTimeDefinition& definition,
                                                      const IdSet* pickupsCollected = nullptr,
                                                      const GameProgress* progress = nullptr);

/// Moves the item's box so that its centre is at the point.
void centreBoxOn(ItemInPlay& item, const Xyz& point);

} // namespace tw
