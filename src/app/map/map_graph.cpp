// The walk that lays the map out.
#include "app/map/map_graph.h"

#include "campaign/sub_rooms.h"
#include "support/error_chain.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <stdexcept>

namespace tw::map {

namespace {

// One grid step along x or y, before projection; cellHeight is one step along z.
constexpr double cellWidth = 48;
constexpr double cellHeight = 36;

GridPosition operator+(const GridPosition& a, const GridPosition& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

// A single part named "*" counts as an undivided room. A true result also guarantees that meta and
// a non-empty subRooms exist, which callers rely on when they dereference them.
bool hasRealSubRooms(const RoomDefinition& room) {
    if (!room.meta || !room.meta->subRooms || room.meta->subRooms->empty()) {
        return false;
    }
    return !(room.meta->subRooms->size() == 1 && room.meta->subRooms->begin()->first == "*");
}

// Also finds the "*" entry of an undivided room, which can carry its links; null when there is
// none.
const SubRoom* subRoomMeta(const RoomDefinition& room, const std::string& subRoomId) {
    if (!room.meta || !room.meta->subRooms) {
        return nullptr;
    }
    auto found = room.meta->subRooms->find(subRoomId);
    return found == room.meta->subRooms->end() ? nullptr : &found->second;
}

// Parts lie on one level, so z stays 0. A part without a position counts as lying at the room's
// origin.
GridPosition gridOf(const SubRoom* subRoom) {
    if (!subRoom || !subRoom->gridPosition) {
        return {};
    }
    return {static_cast<int>(std::lround(subRoom->gridPosition->x)),
            static_cast<int>(std::lround(subRoom->gridPosition->y)), 0};
}

// Left is +x and away is +y. With projectedCellOrigin, a step left shows as (-48, -24) and a step
// right as (48, 24).
GridPosition stepOf(Direction direction) {
    switch (direction) {
    case Direction::left:
        return {1, 0, 0};
    case Direction::right:
        return {-1, 0, 0};
    case Direction::away:
        return {0, 1, 0};
    case Direction::towards:
        return {0, -1, 0};
    default:
        return {};
    }
}

/// A door sits on its room's edge, outside every part's floor: it belongs to the part it is in or nearest to.
std::vector<const ItemDefinition*> doorsOf(const RoomDefinition& room, const std::string& subRoomId) {
    // The pointers refer to the room's own items, so the room must outlive the list.
    std::vector<const ItemDefinition*> doors;
    for (const auto* door : itemsOfTypes(room, {ItemType::door})) {
        if (subRoomId == "*" || subRoomOf(door->position, PositionPrecision::blocks, room) == subRoomId) {
            doors.push_back(door);
        }
    }
    return doors;
}

// Walks the campaign depth first and places each cell relative to the one it was reached from. The
// first path to reach a cell fixes its position, so the order in which links are followed shapes
// the map. One object serves one walk.
class MapWalk {
public:
    explicit MapWalk(const Campaign& campaign) : campaign_(campaign) {}

    void walk(const std::string& roomId, const std::optional<std::string>& subRoomWanted, GridPosition step,
              GridPosition parent) {
        // Tested before the lookup, so a link to "nowhere" ends quietly instead of failing as an
        // unknown room.
        if (roomId == "nowhere") {
            return;
        }
        const RoomDefinition* room = campaign_.findRoom(roomId);
        // A broken room goes through requireRoom, so it never ends in the message for an unknown
        // id below.
        if (!room && campaign_.brokenRooms.contains(roomId)) {
            room = &campaign_.requireRoom(roomId);
        }
        if (!room) {
            throw std::runtime_error("no room in the campaign with id=\"" + roomId + "\"");
        }
        std::string subRoomId = "*";
        if (hasRealSubRooms(*room)) {
            const auto& parts = *room->meta->subRooms;
            // A wanted part that is missing or unknown to the room falls back to the room's first
            // part.
            subRoomId = subRoomWanted && parts.contains(*subRoomWanted) ? *subRoomWanted : parts.begin()->first;
        }
        // Marked before any link is followed, or two rooms with doors to each other would recurse
        // for ever. The key uses the part settled above, not the one asked for.
        if (!visited_.insert(roomId + "/" + subRoomId).second) {
            return;
        }
        MapNode node{roomId, subRoomId, parent + step};
        node.boundaries = boundariesOf(*room, subRoomId);
        nodes_.push_back(node);
        const GridPosition here = node.gridPosition;
        const SubRoom* meta = subRoomMeta(*room, subRoomId);

        // The other parts come before all other links, and each part reached does the same, so a
        // room is laid out whole by its own grid before anything outside it is placed.
        if (hasRealSubRooms(*room)) {
            GridPosition own = gridOf(meta);
            for (const auto& [otherId, other] : *room->meta->subRooms) {
                if (otherId != subRoomId) {
                    GridPosition offset = gridOf(&other);
                    // The step is the difference of the two positions: from a part at (1, 0) to
                    // one at (1, 2) it is (0, 2).
                    walk(roomId, otherId, {offset.x - own.x, offset.y - own.y, 0}, here);
                }
            }
        }
        const SubRoom* links = meta ? meta : subRoomMeta(*room, "*");
        if (links && links->above) {
            walk(links->above->room, links->above->subRoom, {0, 0, 1}, here);
        }
        if (links && links->below) {
            walk(links->below->room, links->below->subRoom, {0, 0, -1}, here);
        }
        for (const auto* door : doorsOf(*room, subRoomId)) {
            const auto& config = configOf<DoorConfig>(*door);
            // This door has no room to look up, so following it would throw.
            if (config.toRoom == "$$final") {
                continue;
            }
            try {
                walk(config.toRoom, config.toSubRoom, stepOf(config.direction), here);
            } catch (const std::exception&) {
                // Each level of the recursion adds its own door as the error passes up, so the
                // chain shows the path from the start to the failing room.
                throwWithCause("error while traversing door " + door->id + " in room " + roomId + " to room " +
                               config.toRoom);
            }
        }
        // Followed last, so the given offset places the other room only if no earlier link has
        // reached it.
        if (links && links->nonContiguousRelationship) {
            const auto& relation = *links->nonContiguousRelationship;
            try {
                walk(relation.withRoom, relation.withSubRoom,
                     {static_cast<int>(std::lround(relation.gridOffset.x)),
                      static_cast<int>(std::lround(relation.gridOffset.y)),
                      static_cast<int>(std::lround(relation.gridOffset.z))},
                     here);
            } catch (const std::exception&) {
                throwWithCause("Error in non-contiguous relationship " + roomId + " to " + relation.withRoom + "/" +
                               relation.withSubRoom.value_or("*"));
            }
        }
    }

    // Moves the list out, and can therefore be called only on a walk that is being given up.
    std::vector<MapNode> nodes() && { return std::move(nodes_); }

private:
    // A door wins over an adjoining part, and an adjoining part over a wall.
    static Boundary sideOf(const RoomDefinition& room, const std::string& subRoomId, Direction side,
                           const std::vector<const ItemDefinition*>& doors) {
        for (const auto* door : doors) {
            if (configOf<DoorConfig>(*door).direction == side) {
                return Boundary::doorway;
            }
        }
        if (!hasRealSubRooms(room)) {
            return Boundary::wall;
        }
        GridPosition own = gridOf(subRoomMeta(room, subRoomId));
        GridPosition step = stepOf(side);
        for (const auto& [otherId, other] : *room.meta->subRooms) {
            GridPosition position = gridOf(&other);
            // Only a part exactly one step away opens the side: for a part at (0, 0) and the side
            // away, that is one at (0, 1).
            if (otherId != subRoomId && position.x == own.x + step.x && position.y == own.y + step.y) {
                return Boundary::open;
            }
        }
        return Boundary::wall;
    }

    static Boundaries boundariesOf(const RoomDefinition& room, const std::string& subRoomId) {
        auto doors = doorsOf(room, subRoomId);
        return {sideOf(room, subRoomId, Direction::left, doors), sideOf(room, subRoomId, Direction::right, doors),
                sideOf(room, subRoomId, Direction::away, doors), sideOf(room, subRoomId, Direction::towards, doors)};
    }

    // Held by reference, so the campaign must outlive the walk.
    const Campaign& campaign_;
    // Keys of the form "room/part", with "*" as the part of an undivided room.
    std::set<std::string> visited_;
    std::vector<MapNode> nodes_;
};

} // namespace

// The start cell lies at (0, 0, 0) and comes first in the list. Any link to an unknown room makes
// the whole build throw, and starting from "nowhere" gives an empty list.
std::vector<MapNode> buildMapNodes(const Campaign& campaign, const std::string& startRoom,
                                   const std::string& startSubRoom) {
    MapWalk walk(campaign);
    walk.walk(startRoom, startSubRoom, {}, {});
    return std::move(walk).nodes();
}

// Back to front, so nearer cells cover farther ones: lower levels first, then the larger x + y,
// which projects higher up the screen. On one level (1, 1) comes before (0, 0). Ties keep the
// order of the walk.
std::vector<MapNode> nodesInDrawingOrder(std::vector<MapNode> nodes) {
    std::stable_sort(nodes.begin(), nodes.end(), [](const MapNode& a, const MapNode& b) {
        if (a.gridPosition.z != b.gridPosition.z) {
            return a.gridPosition.z < b.gridPosition.z;
        }
        return a.gridPosition.x + a.gridPosition.y > b.gridPosition.x + b.gridPosition.y;
    });
    return nodes;
}

// The screen's y grows downwards, so cells farther away or higher up get smaller values: (1, 2, 1)
// becomes x = 96 - 48 = 48 and y = -(48 + 96) / 2 - 36 = -108.
Xy projectedCellOrigin(const GridPosition& position) {
    double x = position.x * cellWidth;
    double y = position.y * cellWidth;
    double z = position.z * cellHeight;
    return {y - x, -(x + y) / 2 - z};
}

MapBounds mapBounds(const std::vector<MapNode>& nodes) {
    // Starts inside out so that the first node sets all four sides. An empty list returns these
    // infinities, which callers must not use as a size.
    MapBounds bounds{std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                     std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    for (const auto& node : nodes) {
        Xy origin = projectedCellOrigin(node.gridPosition);
        // The margins are a cell's extent around its origin: 84 is a floor 48 deep on the screen
        // plus a height of 36. A single cell at the grid's origin spans -84 to 0 down and -48 to
        // 48 across.
        bounds.top = std::min(bounds.top, origin.y - 84);
        bounds.bottom = std::max(bounds.bottom, origin.y);
        bounds.left = std::min(bounds.left, origin.x - 48);
        bounds.right = std::max(bounds.right, origin.x + 48);
    }
    return bounds;
}

} // namespace tw::map
