// The slice of an item's state that draw ordering reads: its box, fixed z-index and the config its render box uses.
#pragma once

#include "campaign/geometry.h"

#include <string>
#include <vector>

namespace tw::render {

struct OrderedItem {
    std::string id;
    std::string type;
    Box box;
    /// Non-zero places the item at a fixed z-index and out of sorting.
    double fixedZIndex = 0;
    /// `config.direction` of walls, door frames and door legs (unit vector in x-y).
    Xyz direction;
    /// `doorFrame` part: "top", "near" or "far".
    std::string part;
    /// `doorLegs`: on the room's floor edge, and its height in blocks.
    bool onFloorEdge = false;
    double height = 0;
    /// `floor`: the direction vectors of the sides grown under doorways.
    std::vector<Xyz> doorExpandedSides;
    /// Key into the sprite option's `itemRenderExtents` (see renderExtentsKey).
    std::string renderExtentsKey;
};

} // namespace tw::render
