// Finding the part of a multi-cell room that holds a position.
#include "campaign/sub_rooms.h"

#include "campaign/columnar_cells.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace tw {

namespace {

/// The room's parts, or none when the whole room is one part (no map, or a map with "*").
const std::map<std::string, SubRoom>* namedParts(const RoomDefinition& room) {
    // Null tells the callers that the whole room matches. An empty map is not null, and subRoomOf
    // has to deal with it separately.
    if (!room.meta || !room.meta->subRooms || room.meta->subRooms->contains("*")) {
        return nullptr;
    }
    return &*room.meta->subRooms;
}

bool contains(const SubRoom& part, double x, double y) {
    if (!part.physicalPosition) {
        return false;
    }
    const BlockRect& rect = *part.physicalPosition;
    // Half-open on both axes, so adjoining parts do not share an edge: with parts from 0 to 8 and
    // 8 to 16, x = 8 lies in the second only.
    return rect.from.x <= x && x < rect.to.x && rect.from.y <= y && y < rect.to.y;
}

double distanceOnAxis(double value, double from, double to) {
    if (value < from) {
        return from - value;
    }
    if (value >= to) {
        // The upper end is outside the part, so 1 is added to keep the distance above zero there:
        // for 0 to 8, a value of 8 gives 1, and -2 gives 2 on the other side.
        return value - to + 1;
    }
    return 0;
}

double distance(const SubRoom& part, double x, double y) {
    if (!part.physicalPosition) {
        // A part without a rectangle loses to one that has a rectangle, however far away.
        return std::numeric_limits<double>::infinity();
    }
    const BlockRect& rect = *part.physicalPosition;
    return distanceOnAxis(x, rect.from.x, rect.to.x) + distanceOnAxis(y, rect.from.y, rect.to.y);
}

} // namespace

bool itemIsInSubRoom(const Xyz& position, std::string_view subRoomName, const RoomDefinition& room) {
    const auto* parts = namedParts(room);
    if (subRoomName == "*" || parts == nullptr) {
        return true;
    }
    const auto part = parts->find(std::string(subRoomName));
    return part != parts->end() && contains(part->second, position.x, position.y);
}

std::string subRoomOf(const Xyz& position, PositionPrecision precision, const RoomDefinition& room) {
    const auto* parts = namedParts(room);
    if (parts == nullptr) {
        return "*";
    }
    // An empty map has no nearest part to fall back on; the dereference at the end relies on this
    // throw.
    if (parts->empty()) {
        const Json positionJson{
            {"x", numberJson(position.x)}, {"y", numberJson(position.y)}, {"z", numberJson(position.z)}};
        const Json::json_pointer subRoomsPointer("/meta/subRooms");
        const Json& source = room.source();
        const Json subRoomsJson = source.contains(subRoomsPointer) ? source[subRoomsPointer] : Json::object();
        throw std::runtime_error("item not found in any subroom of " + room.id + " " + positionJson.dump() + " " +
                                 subRoomsJson.dump());
    }
    const bool fine = precision == PositionPrecision::fine;
    // The rectangles are in blocks, so fine positions are divided down to blocks first.
    const double x = fine ? position.x / blockSize.x : position.x;
    const double y = fine ? position.y / blockSize.y : position.y;
    for (const auto& [name, part] : *parts) {
        if (contains(part, x, y)) {
            return name;
        }
    }
    const std::string* nearest = nullptr;
    double nearestDistance = std::numeric_limits<double>::infinity();
    for (const auto& [name, part] : *parts) {
        // The null test takes the first part even at infinite distance, so `nearest` is set after
        // one pass. The strict comparison keeps the earlier name on a tie.
        if (const double d = distance(part, x, y); nearest == nullptr || d < nearestDistance) {
            nearest = &name;
            nearestDistance = d;
        }
    }
    return *nearest;
}

} // namespace tw
