// Picking a shown item by its projected box, and the room changes a tap on it makes.
#include "app/bounding_box_picking.h"

#include "campaign/sub_rooms.h"
#include "render/draw_order/projection.h"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace tw::app {

namespace {

// %g keeps six significant digits and drops trailing zeros: 12.50 is shown as "12.5" and 3.0 as
// "3".
std::string numberText(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// The edges start inside out, at infinities of the opposite sign, so the first corner taken in
// sets all four of them. A span without corners holds no point.
struct Span {
    double left = std::numeric_limits<double>::infinity();
    double top = std::numeric_limits<double>::infinity();
    double right = -std::numeric_limits<double>::infinity();
    double bottom = -std::numeric_limits<double>::infinity();

    bool holds(const Xy& point) const {
        return point.x >= left && point.x <= right && point.y >= top && point.y <= bottom;
    }
    double area() const { return (right - left) * (bottom - top); }
};

/// The rectangle on screen that the box's eight corners span.
Span screenSpan(const Box& box, const Xy& angle) {
    Span span;
    for (int i = 0; i < 8; ++i) {
        // The three bits of i choose the near or far side on each axis: i = 5 is binary 101 and
        // gives (x + xd, y, z + zd). All eight corners are needed because which ones end up
        // outermost depends on the camera angle.
        const Xy corner = render::projectToScreen(
            {box.x + ((i & 1) ? box.xd : 0), box.y + ((i & 2) ? box.yd : 0), box.z + ((i & 4) ? box.zd : 0)}, angle);
        span.left = std::min(span.left, corner.x);
        span.right = std::max(span.right, corner.x);
        span.top = std::min(span.top, corner.y);
        span.bottom = std::max(span.bottom, corner.y);
    }
    return span;
}

} // namespace

// The result points at an item the room owns, so it must not be kept beyond that item's life. An
// empty `types` finds nothing.
const ItemInPlay* itemUnderPointer(const RoomState& room, const std::vector<std::string>& types, const Xy& roomPoint,
                                   const Xy& cameraAngle) {
    const ItemInPlay* found = nullptr;
    double foundArea = std::numeric_limits<double>::infinity();
    for (const auto& owned : room.items) {
        const std::string_view type = itemTypeName(owned->type);
        if (std::find(types.begin(), types.end(), type) == types.end()) {
            continue;
        }
        const Span span = screenSpan(owned->state.box, cameraAngle);
        // The smallest area wins so that a small item can still be picked in front of or behind a
        // large one. The comparison is strict, so equal areas keep the item that comes first in
        // room.items: of areas 400, 100 and 100, the second is returned.
        if (span.holds(roomPoint) && span.area() < foundArea) {
            found = owned.get();
            foundArea = span.area();
        }
    }
    return found;
}

std::vector<std::string> boundingBoxHoverLines(const ItemInPlay& item) {
    const Box& box = item.state.box;
    return {item.id + " " + std::string(itemTypeName(item.type)),
            "at (" + numberText(box.x) + ", " + numberText(box.y) + ", " + numberText(box.z) + ")",
            "size (" + numberText(box.xd) + ", " + numberText(box.yd) + ", " + numberText(box.zd) + ")"};
}

// The kinds are tried in turn, and an item of another kind leaves `to` empty and so has no
// destination.
std::optional<std::string> tapDestination(const ItemInPlay& item, const RoomState& room) {
    std::optional<std::string> to;
    if (const auto* teleporter = configAs<TeleporterConfig>(item)) {
        to = teleporter->toRoom;
    } else if (const auto* frame = configAs<DoorFrameConfig>(item)) {
        // The lift branch needs the room's JSON to work out the sub-room and a non-empty sub-room
        // table to look it up in; without either, the lift leads nowhere.
        to = frame->door.toRoom;
    } else if (item.type == ItemType::lift && room.roomJson && room.meta && room.meta->subRooms &&
               !room.meta->subRooms->empty()) {
        const Box& box = item.state.box;
        // The lift's own position decides the sub-room, not the position of the character or the
        // pointer.
        const std::string part = subRoomOf({box.x, box.y, box.z}, PositionPrecision::fine, *room.roomJson);
        const auto found = room.meta->subRooms->find(part);
        if (found != room.meta->subRooms->end() && found->second.above) {
            to = found->second.above->room;
        }
    }
    // Applied after all the branches, so "$$final" or an empty name is dropped whichever kind of
    // item gave it.
    if (to && (*to == "$$final" || to->empty())) {
        return std::nullopt;
    }
    return to;
}

} // namespace tw::app
