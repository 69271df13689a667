// The items room entry makes for a room's structure: the parts of a doorway, walls, and floors grown under
// doorways.
#pragma once

#include "campaign/definitions.h"
#include "campaign/doors_walls_floors.h"
#include "world_state/item_in_play.h"

#include <memory>
#include <string>
#include <vector>

namespace tw {

/// Frames (far, near, top), the blocker above, the portal, legs when the door is raised above its floor, and
/// the stop marker for walking in. `id` is the door's item id.
std::vector<std::unique_ptr<ItemInPlay>> makeDoorParts(const ItemDefinition& door, const DoorsWallsFloors& index,
                                                       const std::string& id);

std::unique_ptr<ItemInPlay> makeWall(const ItemDefinition& wall, const std::string& id);

/// Floors at z = 0 grow half a block under the doorways on their edges.
std::unique_ptr<ItemInPlay> makeFloor(const ItemDefinition& floor, const DoorsWallsFloors& index,
                                      const std::string& id);

/// The definition's config as written, shared, for ItemInPlay::rawConfig.
std::shared_ptr<const Json> rawConfigOf(const ItemDefinition& definition);

/// A wall's length in blocks along its axis: its tiles, or its `times` in normalised-away campaigns.
double wallLength(const WallConfig& wall);

/// A floor's rectangle in game units before it grew under doorways.
Box floorNaturalFootprint(const ItemDefinition& floor);

} // namespace tw
