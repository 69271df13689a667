// The room renderer's frame: draw order, item renderers, z-indices.
#include "render/room/room_renderer.h"

#include "render/draw_order/camera_angle.h"
#include "render/draw_order/item_adapter.h"
#include "render/room/structure_appearances.h"
#include "render/text/bitmap_font.h"
#include "support/error_chain.h"
#include "world_state/item_in_play_json.h"

namespace tw::render {

// A missing `itemRenderExtents` gives an empty map. A string entry other than "none" leaves the
// extent at its defaults, and a side left out of an object entry counts as 0.
RenderExtents parseRenderExtents(const Json& meta) {
    RenderExtents extents;
    // Held in a named local because `items()` only refers to the object it walks; a temporary
    // could be gone before the loop ends.
    const Json entries = meta.value("itemRenderExtents", Json::object());
    for (const auto& [key, value] : entries.items()) {
        RenderExtent extent;
        if (value.is_string()) {
            extent.none = value.get<std::string>() == "none";
        } else {
            extent.xNeg = value.value("xNeg", 0.0);
            extent.xPos = value.value("xPos", 0.0);
            extent.yNeg = value.value("yNeg", 0.0);
            extent.yPos = value.value("yPos", 0.0);
            extent.zNeg = value.value("zNeg", 0.0);
            extent.zPos = value.value("zPos", 0.0);
        }
        extents.emplace(key, extent);
    }
    return extents;
}

// `extents_` has to stay declared before `drawOrder_`, whose constructor is given its address.
RoomRenderer::RoomRenderer(const RenderGeneral& general, RoomState& room)
    : general_(general), room_(room), sheet_(general.spritesheets->spritesheetForCurrentRoom()),
      extents_(parseRenderExtents(sheet_.meta())), drawOrder_(&extents_),
      sprites_(std::make_unique<SpriteFactory>(sheet_, general.clock, general.speedCoefficient)),
      graphics_("RoomRenderer(" + room.id + ")") {
    items_ = graphics_.add(std::make_unique<gfx::Node>("items"));
    frame_.uncolourised = sheet_.option().uncolourised;
    if (frame_.uncolourised) {
        colourClashLayer_ = graphics_.add(std::make_unique<gfx::RenderLayer>("colourClashLayer"));
    }
    frontLayer_ = graphics_.add(std::make_unique<gfx::RenderLayer>("frontLayer"));
    const DebugDrawing& debug = general.debug;
    if (!debug.boundingBoxTypes.empty() || debug.subRooms || debug.roomScrollBounds) {
        if (general.renderer) {
            font_ = BitmapFont::load();
        }
        debugOverlay_ =
            std::make_unique<RoomDebugOverlay>(general, room, graphics_, filters_.whitePixel(), font_.get());
    }
    // The room's colours are read once, here. `updateFrame` later changes only the camera fields,
    // so a room that changes colour needs a new renderer.
    frame_.dimmed = room.color.shade == RoomShade::dimmed;
    frame_.machineColour = roomMachineColour(room.color);
    if (frame_.uncolourised) {
        items_->tint = frame_.machineColour;
    }
    // Only the colour fields are copied. The camera fields keep their defaults, and no tick
    // touches them, so a turning camera leaves detached items as they are.
    detachedFrame_.dimmed = frame_.dimmed;
    detachedFrame_.uncolourised = frame_.uncolourised;
    detachedFrame_.machineColour = frame_.machineColour;
}

// Leaves the render boxes, font and layers unset; `rendererFor` adds them for items in the room,
// while `detachedLeafRenderer` goes without.
ItemRenderContext RoomRenderer::contextFor(ItemInPlay& item, const RoomFrame& frame) {
    return {.general = general_,
            .room = room_,
            .item = item,
            .frame = frame,
            .sheet = sheet_,
            .sprites = *sprites_,
            .filters = filters_};
}

// The result is not entered in `renderers_`, so `tickItems` neither ticks it nor drops it; that is
// up to the caller.
std::unique_ptr<ItemLeafRenderer> RoomRenderer::detachedLeafRenderer(ItemInPlay& item, gfx::Node& parent) {
    return createItemLeafRenderer(contextFor(item, detachedFrame_), parent);
}

RoomRenderer::~RoomRenderer() {
    // The renderers hold nodes inside the graphics; they go first.
    renderers_.clear();
}

// The quarter angle and the flip follow from the camera angle, so the three are set together,
// before the sort and the z-indices read them.
void RoomRenderer::updateFrame() {
    frame_.cameraAngle = currentCameraAngle(*general_.gameState);
    frame_.quarterAngle = cameraQuarterAngle(frame_.cameraAngle);
    frame_.flipped = spritesFlipped(frame_.cameraAngle);
}

// Finds the item's renderer or makes it on first use, hanging its output under `items_`. An entry
// made for another object with the same id is dropped first.
ItemRenderer& RoomRenderer::rendererFor(ItemInPlay& item) {
    auto& renderer = renderers_[item.id];
    if (renderer && &renderer->item() != &item) {
        renderer.reset();
    }
    if (!renderer) {
        // The font's texture needs the GL context, which drawing without a renderer lacks.
        if (item.type == ItemType::floatingText && !font_ && general_.renderer) {
            font_ = BitmapFont::load();
        }
        ItemRenderContext context = contextFor(item, frame_);
        context.renderBoxes = &drawOrder_.renderBoxes();
        context.font = font_.get();
        context.colourClashLayer = colourClashLayer_;
        context.frontLayer = frontLayer_;
        renderer = std::make_unique<ItemRenderer>(roomAppearanceFamily(item.type), context);
        auto output = renderer->takeOutput();
        output->zIndex = item.fixedZIndex.value_or(0);
        items_->addChild(std::move(output));
    }
    return *renderer;
}

// An item drawn too late for a cycle copies the silhouettes of the items it must not cover, so those are
// ticked first.
void RoomRenderer::tickItem(ItemInPlay& item, bool angleChanged) {
    // This reference survives the recursion below: nested calls may add to the map, but the
    // renderer itself stays put on the heap.
    ItemRenderer& renderer = rendererFor(item);
    if (renderer.tickedOnTick == tickNumber_) {
        return;
    }
    // Marked before the targets are visited, so items that target each other cannot recurse for
    // ever. If a targets b, a's turn ticks b first, and b's own turn later returns at once.
    renderer.tickedOnTick = tickNumber_;
    renderer.seenOnTick = tickNumber_;
    std::vector<ItemRenderer*> targets;
    if (const auto found = brokenTargets_.find(item.id); found != brokenTargets_.end()) {
        for (const std::string& id : found->second) {
            if (ItemInPlay* target = room_.items.find(id)) {
                tickItem(*target, angleChanged);
                targets.push_back(&rendererFor(*target));
            }
        }
    }
    // The recursion is outside the `try`, so a failing target is reported under its own id and not
    // again by each item that led to it.
    try {
        renderer.tick(angleChanged);
        renderer.applyCycleMasks(targets);
    } catch (const std::exception&) {
        throwWithCause("RoomRenderer: error while ticking item \"" + item.id + "\"\nin room \"" + room_.id +
                       "\"\nitem in play object is:" + itemInPlayToJson(item).dump(2));
    }
}

void RoomRenderer::tickItems(bool angleChanged) {
    ++tickNumber_;
    for (const auto& owned : room_.items) {
        tickItem(*owned, angleChanged);
    }
    // Drops the renderers of items that were not met in this tick because they have left the room.
    for (auto it = renderers_.begin(); it != renderers_.end();) {
        if (it->second->seenOnTick != tickNumber_) {
            it = renderers_.erase(it);
        } else {
            ++it;
        }
    }
}

// Movement is noticed only through `room_.progression`: a box changed without advancing it keeps
// the old order until the item count or the angle changes.
void RoomRenderer::updateDrawOrder(bool angleChanged) {
    // The order is a function of the items' boxes and the angle: with nothing moved, added or removed and the
    // camera still, last frame's order stands.
    const bool itemsSame = ordered_.size() == room_.items.size() && orderedProgression_ == room_.progression;
    if (itemsSame && !angleChanged) {
        return;
    }
    // Entries are reused by position. When a, b, c becomes a, c, the second slot still holds b, so
    // its id differs and c is read in full.
    ordered_.resize(room_.items.size());
    std::size_t i = 0;
    for (const auto& item : room_.items) {
        OrderedItem& ordered = ordered_[i++];
        // What an item is never changes in play; only its box does.
        if (ordered.id == item->id) {
            ordered.box = item->state.box;
        } else {
            readOrderedItem(*item, ordered);
        }
    }
    orderedProgression_ = room_.progression;
    drawOrder_.update(ordered_, frame_.cameraAngle, room_.id, general_.phaseTimes);
    brokenTargets_.clear();
    for (const OrderedItem* node : drawOrder_.graph().nodes()) {
        drawOrder_.graph().forEachBrokenEdgeFrom(
            node, [&](const OrderedItem* target) { brokenTargets_[node->id].push_back(target->id); });
    }
}

void RoomRenderer::tick(double /*deltaMS*/) {
    updateFrame();
    // The first tick has no last angle and counts as a change, which forces the first sort.
    const bool angleChanged = !lastAngle_ || !(*lastAngle_ == frame_.cameraAngle);
    lastAngle_ = frame_.cameraAngle;
    updateDrawOrder(angleChanged);
    PhaseStopwatch stopwatch(general_.phaseTimes);
    tickItems(angleChanged);
    stopwatch.lapSubPhase("tickItems");
    if (zIndexSchedule_.due(static_cast<double>(room_.progression), drawOrder_.sortableItemsChanged(),
                            frame_.cameraAngle)) {
        // Runs after `tickItems`, which creates the renderers of new items. The callback returns
        // false for an item that has none.
        assignZIndices(drawOrder_, frame_.quarterAngle, [&](const OrderedItem& item, int z) {
            const auto found = renderers_.find(item.id);
            if (found == renderers_.end()) {
                return false;
            }
            found->second->output().zIndex = z;
            return true;
        });
    }
    if (debugOverlay_) {
        debugOverlay_->tick(frame_, drawOrder_.renderBoxes());
    }
}

} // namespace tw::render
