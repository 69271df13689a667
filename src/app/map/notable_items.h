// What a map cell shows of its room: up to three notable items still there, each placed at one of nine slots.
#pragma once

#include "app/map/map_graph.h"

#include <functional>
#include <string>
#include <vector>

namespace tw::map {

struct NotableItem {
    std::string itemId;
    /// The texture (or animation, for "fish") that stands for it on the map.
    std::string texture;
    /// 0 to 8, row by row over the points (0, 0), (0.5, 0), (1, 0), (0, 0.5), ..., (1, 1).
    int slot = 0;
};

using PickupCollected = std::function<bool(const std::string& roomId, const std::string& itemId)>;

/// Teleporters, lifts, the first hush puppy and pickups other than scrolls (only the first crown) in the node's
/// part of the room and not yet collected; more than three are cut to three taken round-robin by type. Each
/// takes the slot that, over every placement where no two chosen slots are neighbours, sums the least squared
/// distance to the items' positions across the part.
std::vector<NotableItem> notableItems(const RoomDefinition& room, const MapNode& node,
                                      const PickupCollected& collected);

/// The placement itself, for items at `positions` (each axis 0 to 1 across the node's area): their slots in
/// the same order. Fails for more than three items, naming them.
std::vector<int> slotsFor(const std::vector<Xy>& positions, const std::vector<std::string>& itemIds);

/// A position in blocks mapped so that the node's area (its part's floor rectangle, or for a whole room the extent
/// of its floors) runs from 0 to 1; across an area of no size, 0.5 on it and an infinity off it.
Xy normalisedPosition(const RoomDefinition& room, const MapNode& node, Xy blocks);

/// The texture of a notable item on the map.
std::string notableItemTexture(const ItemDefinition& item);

} // namespace tw::map
