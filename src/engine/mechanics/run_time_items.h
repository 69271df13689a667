// Items made during play from a definition made on the spot: emissions, the bubbles of vanishing, pickup texts.
#pragma once

#include "campaign/definitions.h"
#include "world_state/item_in_play.h"
#include "world_state/room_entry.h"
#include "world_state/room_state.h"

#include <memory>
#include <string>

namespace tw {

/// A definition made in play, at the origin, from its typed configuration alone: it has no record as written,
/// and saving writes the configuration itself.
ItemDefinition runTimeDefinition(std::string id, ItemType type, ItemConfig config);

/// The first item the definition loader makes of the definition, placed at the origin and not yet in the
/// room; null when it makes none.
std::unique_ptr<ItemInPlay> itemFromRunTimeDefinition(const RoomState& room, const ItemDefinition& definition,
                                                      const IdSet* pickupsCollected = nullptr,
                                                      const GameProgress* progress = nullptr);

/// Moves the item's box so that its centre is at the point.
void centreBoxOn(ItemInPlay& item, const Xyz& point);

} // namespace tw
