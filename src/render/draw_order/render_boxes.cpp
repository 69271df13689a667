// Render box rules per item kind and their per-room cache.
#include "render/draw_order/render_boxes.h"

#include <cmath>

namespace tw::render {

namespace {

// Decides which box stands in for an item when draw order is compared, and which items are kept
// out of sorting. computeRenderBox picks a rule by item type and returns a size and an offset
// relative to the item, either of which may be absent. RenderBoxes caches those results by id for
// one quarter angle, and comparisonBox later applies them to the item's current box. The helpers
// on top express the rules along and across a wall, so one rule serves both axes.
constexpr double wallRenderHeight = 55.75;
constexpr double floorRenderThickness = 10;
constexpr double floorDoorWidening = 0.32;

// A tie goes to x.
Axis dominantAxis(const Xyz& d) {
    return std::abs(d.x) >= std::abs(d.y) ? Axis::x : Axis::y;
}
Axis runAxis(const Xyz& d) {
    return dominantAxis(d) == Axis::x ? Axis::y : Axis::x;
}
// Looks at world direction alone, whatever the camera; isNearWall is the test that follows the
// view.
bool isNearSide(const Xyz& d) {
    return d.x + d.y < 0;
}

// True when larger coordinates on this axis are nearer the viewer. At {0, 1} that holds for y but
// not x, and at {-1, 0} for both.
bool reversedInView(Axis axis, const Xy& q) {
    return axis == Axis::x ? q.x + q.y < 0 : q.x - q.y < 0;
}

Xyz along(Axis axis, double value) {
    Xyz v;
    setComponent(v, axis, value);
    return v;
}

RenderBox wallBox(const OrderedItem& item) {
    const Axis run = runAxis(item.direction);
    // The size across the wall stays zero, so it is compared as a flat sheet.
    Xyz aabb = along(run, extent(item.box, run));
    aabb.z = wallRenderHeight;
    RenderBox box{aabb, std::nullopt};
    // At angle {1, 0} such walls count as near and do not get here; they do once the camera has
    // turned to look at them from the other side.
    if (isNearSide(item.direction)) {
        box.renderAabbOffset = along(dominantAxis(item.direction), blockSize.x);
    }
    return box;
}

RenderBox doorFrameBox(const OrderedItem& item, const Xy& q) {
    const Axis run = runAxis(item.direction);
    const Axis across = dominantAxis(item.direction);
    const bool nearSide = isNearSide(item.direction);
    const double acrossOffset = nearSide ? 16 : 0;
    if (item.part == "top") {
        Xyz aabb = along(run, 15) + along(across, 8);
        aabb.z = 24;
        return {aabb, along(run, 1) + along(across, acrossOffset)};
    }
    // True for the near part in an unreversed view and the far part in a reversed one; that post
    // is 9 units long instead of 8.
    const bool firstCase = (item.part == "near") != reversedInView(run, q);
    Xyz aabb = along(run, firstCase ? 9 : 8) + along(across, 8);
    aabb.z = 48;
    // Starting one unit early keeps the far post's upper end at 8, as -1 + 9 = 8.
    const double runOffset = item.part == "far" && firstCase ? -1 : 0;
    if (runOffset == 0 && !nearSide) {
        return {aabb, std::nullopt};
    }
    return {aabb, along(run, runOffset) + along(across, acrossOffset)};
}

RenderBox floatingDoorLegsBox(const OrderedItem& item) {
    const Axis run = runAxis(item.direction);
    const Axis across = dominantAxis(item.direction);
    Xyz aabb = along(run, 32) + along(across, 8);
    aabb.z = 6;
    Xyz offset = along(across, isNearSide(item.direction) ? 16 : 0);
    // The 6-unit slab ends level with the legs' top: height 3 gives an offset of 2.5 * 12 = 30,
    // and 30 + 6 = 36.
    offset.z = (item.height - 0.5) * blockSize.z;
    return {aabb, offset};
}

RenderBox floorBox(const OrderedItem& item, const Xy& q) {
    Xyz aabb{item.box.xd, item.box.yd, floorRenderThickness};
    // Keeps the slab's top at the floor's own top: a 12-unit deep floor is compared from 2 to 12.
    Xyz offset{0, 0, item.box.zd - floorRenderThickness};
    for (const Xyz& side : item.doorExpandedSides) {
        if (isNearSide(side)) {
            continue;
        }
        const Axis axis = dominantAxis(side);
        setComponent(aabb, axis, component(aabb, axis) + floorDoorWidening);
        // Growth goes to the high end unless the axis is reversed, when the shift moves it to the
        // low end: a 128-unit floor spans 0 to 128.32, or -0.32 to 128.
        if (reversedInView(axis, q)) {
            setComponent(offset, axis, component(offset, axis) - floorDoorWidening);
        }
    }
    return {aabb, offset};
}

RenderBox extentBox(const OrderedItem& item, const RenderExtent& e, const Xy& q) {
    const bool xReversed = reversedInView(Axis::x, q);
    const bool yReversed = reversedInView(Axis::y, q);
    const Box& b = item.box;
    if (e.none) {
        // Collapses the item to a point at its footprint corner nearest the viewer, on its base.
        return {Xyz{0, 0, 0}, Xyz{xReversed ? b.xd : 0, yReversed ? b.yd : 0, 0}};
    }
    const Xyz aabb{b.xd + e.xNeg + e.xPos, b.yd + e.yNeg + e.yPos, b.zd + e.zNeg + e.zPos};
    const Xyz offset{-e.xNeg + (xReversed ? b.xd - aabb.x : 0), -e.yNeg + (yReversed ? b.yd - aabb.y : 0), -e.zNeg};
    return {aabb, offset};
}

} // namespace

// The result must match the keys of the extents map exactly. Parts that the type does not use are
// ignored, so "portableBlock" stays bare whatever its style.
std::string renderExtentsKey(std::string_view type, std::string_view style, std::string_view which,
                             std::string_view gives) {
    const std::string t(type);
    if (type == "block" || type == "slidingBlock" || type == "deadlyBlock" || type == "moveableDeadly") {
        return t + "." + std::string(style);
    }
    if (type == "monster" || type == "sceneryPlayer") {
        return t + "." + std::string(which);
    }
    if (type == "pickup") {
        return "pickup." + std::string(gives);
    }
    return t;
}

// Sums the turned direction's two components, which measure distance from the viewer; a negative
// sum faces the camera. Direction {0, -1} is near at {1, 0} but not at {0, 1}.
bool isNearWall(const Xyz& d, const Xy& q) {
    return (d.x * q.x - d.y * q.y) + (d.x * q.y + d.y * q.x) < 0;
}

bool hasFixedDrawPosition(const OrderedItem& item, const Xy& quarterAngle) {
    return item.fixedZIndex != 0 || (item.type == "wall" && isNearWall(item.direction, quarterAngle));
}

RenderBox computeRenderBox(const OrderedItem& item, const Xy& q, const RenderExtents& extents) {
    if (item.type == "wall") {
        return isNearWall(item.direction, q) ? RenderBox{} : wallBox(item);
    }
    if (item.type == "doorFrame") {
        return doorFrameBox(item, q);
    }
    if (item.type == "doorLegs") {
        // Other door legs get an empty render box and are compared by their own box.
        return item.onFloorEdge && isNearWall(item.direction, q) ? floatingDoorLegsBox(item) : RenderBox{};
    }
    if (item.type == "floor") {
        return floorBox(item, q);
    }
    if (const auto found = extents.find(item.renderExtentsKey); found != extents.end()) {
        return extentBox(item, found->second, q);
    }
    // With no entry for the key, the item's own box is used.
    return {};
}

Box comparisonBox(const Box& box, const RenderBox& renderBox) {
    Box result = box;
    if (renderBox.renderAabbOffset) {
        result.x += renderBox.renderAabbOffset->x;
        result.y += renderBox.renderAabbOffset->y;
        result.z += renderBox.renderAabbOffset->z;
    }
    if (renderBox.renderAabb) {
        result.xd = renderBox.renderAabb->x;
        result.yd = renderBox.renderAabb->y;
        result.zd = renderBox.renderAabb->z;
    }
    return result;
}

// An entry is not recomputed while the quarter angle holds, even if the item's size changes.
// Movement needs no update because offsets are relative. Entries of items that have left stay
// until a clear.
void RenderBoxes::reconcile(std::span<const OrderedItem> items, const Xy& quarterAngle) {
    // An unset angle differs from any value, so the first call takes this branch too.
    if (quarterAngle_ != quarterAngle) {
        boxes_.clear();
        quarterAngle_ = quarterAngle;
    }
    for (const OrderedItem& item : items) {
        if (!boxes_.contains(item.id)) {
            boxes_.emplace(item.id, computeRenderBox(item, quarterAngle, *extents_));
        }
    }
}

// The pointer is good until the boxes are cleared, either directly or by a new quarter angle.
const RenderBox* RenderBoxes::find(std::string_view itemId) const {
    const auto found = boxes_.find(itemId);
    return found == boxes_.end() ? nullptr : &found->second;
}

} // namespace tw::render
