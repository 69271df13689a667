// Item type, box, fixed z-index and the config fields render boxes use, taken from an item in play.
#include "render/draw_order/item_adapter.h"

#include "render/draw_order/render_boxes.h"

namespace tw::render {

namespace {

// The style, `which` or `gives` part of the item's render-extents key.
std::string_view extentsVariant(const ItemInPlay& item) {
    // The config types are tried in turn and the first match supplies the variant; an item with
    // none of them gets an empty one.
    if (const auto* c = configAs<BlockConfig>(item)) {
        return enumName(c->style);
    }
    if (const auto* c = configAs<SlidingBlockConfig>(item)) {
        return enumName(c->style);
    }
    if (const auto* c = configAs<DeadlyBlockConfig>(item)) {
        return enumName(c->style);
    }
    if (const auto* c = configAs<MoveableDeadlyConfig>(item)) {
        return enumName(c->style);
    }
    if (const auto* c = configAs<MonsterConfig>(item)) {
        return enumName(c->which);
    }
    if (const auto* c = configAs<SceneryPlayerConfig>(item)) {
        return enumName(c->which);
    }
    if (const auto* c = configAs<PickupConfig>(item)) {
        return enumName(c->gives);
    }
    return {};
}

} // namespace

void readOrderedItem(const ItemInPlay& item, OrderedItem& out) {
    out.id = item.id;
    out.type = itemTypeName(item.type);
    out.box = item.state.box;
    // An absent fixed z-index becomes 0, which hasFixedDrawPosition treats as not fixed.
    out.fixedZIndex = item.presentation->fixedZIndex.value_or(0);
    // The record may still hold another item's values, so each field that only some configs fill
    // is reset first. Without this, a record last used for a wall would pass its direction on to a
    // floor.
    out.direction = {};
    out.part.clear();
    out.onFloorEdge = false;
    out.height = 0;
    out.doorExpandedSides.clear();
    if (const auto* wall = configAs<WallConfig>(item)) {
        // A wall's direction has to be converted to a vector, while door frames and legs already
        // hold one.
        out.direction = directionVector(wall->direction);
    } else if (const auto* frame = configAs<DoorFrameConfig>(item)) {
        out.direction = frame->direction;
        out.part = enumName(frame->part);
        out.onFloorEdge = frame->onFloorEdge;
    } else if (const auto* legs = configAs<DoorLegsConfig>(item)) {
        out.direction = legs->direction;
        out.onFloorEdge = legs->onFloorEdge;
        out.height = legs->height;
    } else if (const auto* floor = configAs<FloorInPlayConfig>(item)) {
        out.doorExpandedSides = floor->doorExpandedSides;
    }
    const std::string_view variant = extentsVariant(item);
    // The variant fills all three arguments because the type decides which one the key uses: a
    // pickup reads only the last, giving `pickup.<gives>`.
    out.renderExtentsKey = renderExtentsKey(out.type, variant, variant, variant);
}

OrderedItem orderedItemFrom(const ItemInPlay& item) {
    OrderedItem out;
    readOrderedItem(item, out);
    return out;
}

} // namespace tw::render
