// The map's model: the rooms and room parts reachable from a start over doors and vertical links, each at a
// grid position with the kind of each of its four sides.
#pragma once

#include "campaign/campaign.h"

#include <string>
#include <vector>

namespace tw::map {

struct GridPosition {
    int x = 0;
    int y = 0;
    int z = 0;
    friend bool operator==(const GridPosition&, const GridPosition&) = default;
};

enum class Boundary { wall, open, doorway };

struct Boundaries {
    Boundary left = Boundary::wall;
    Boundary right = Boundary::wall;
    Boundary away = Boundary::wall;
    Boundary towards = Boundary::wall;
    friend bool operator==(const Boundaries&, const Boundaries&) = default;
};

struct MapNode {
    std::string roomId;
    /// "*" for a room without parts.
    std::string subRoomId;
    GridPosition gridPosition;
    Boundaries boundaries;
    /// 0 for everything reached from the start.
    int subgraph = 0;

    std::string key() const { return roomId + "/" + subRoomId; }
};

/// Walks from the start room (its part `startSubRoom`, or the first) at the grid origin: the room's other
/// parts at their offsets, the rooms above and below, the rooms behind its doors (but not the campaign's
/// way out), and a non-contiguous neighbour at its offset. Teleporters are not followed. Nodes come in the
/// order they were reached. A door to a room the campaign lacks fails, naming the door and both rooms.
std::vector<MapNode> buildMapNodes(const Campaign& campaign, const std::string& startRoom,
                                   const std::string& startSubRoom);

/// Drawing order: lowest layer first, and within a layer the farthest (largest x + y) first.
std::vector<MapNode> nodesInDrawingOrder(std::vector<MapNode> nodes);

/// Screen position of a cell's origin, in world units: the default camera's isometric projection of the grid
/// position times the cell size 48 x 48 x 36.
Xy projectedCellOrigin(const GridPosition& position);

struct MapBounds {
    double left = 0;
    double right = 0;
    double top = 0;
    double bottom = 0;
};

/// The projected extent of every cell (a cell reaches 48 units to either side and 84 above its origin).
MapBounds mapBounds(const std::vector<MapNode>& nodes);

} // namespace tw::map
