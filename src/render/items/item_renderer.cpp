// The item pipeline.
#include "render/items/item_renderer.h"

#include "render/draw_order/camera_angle.h"
#include "render/draw_order/item_positions.h"
#include "render/draw_order/projection.h"

#include <cmath>

namespace tw::render {

namespace {

// Keeps one item's drawing in step with its state through three nested nodes: the outer carries
// the screen position, the middle the near-corner offset and the inner the graphics. A tick places
// the item, sets the conveyor bob and the pick-up highlight and, given a family, goes on to the
// leaf, shadows, surface and flash. Highlight and flash set their filters on different nodes, so
// neither wipes the other's. Cycle masks come by a separate call, which reads the positions and
// drawings that the ticks have left.
constexpr double switchFlashMs = 75;

// The types not tested here give an empty view, which leaves isSurfaceItem only the type name to
// go by.
std::string_view surfaceVariant(const ItemInPlay& item) {
    if (const auto* c = configAs<BlockConfig>(item)) {
        return enumName(c->style);
    }
    if (const auto* c = configAs<PortableBlockConfig>(item)) {
        return enumName(c->style);
    }
    if (const auto* c = configAs<SlidingBlockConfig>(item)) {
        return enumName(c->style);
    }
    if (const auto* c = configAs<PickupConfig>(item)) {
        return enumName(c->gives);
    }
    return {};
}

} // namespace

ItemRenderer::ItemRenderer(const AppearanceFamily* family, ItemRenderContext context)
    : family_(family), context_(context) {
    const std::string& id = context_.item.id;
    ownedPosition_ = std::make_unique<gfx::Node>("ItemPositionRenderer " + id);
    // The raw pointers stay valid after takeOutput, since handing over the owner does not move the
    // nodes.
    position_ = ownedPosition_.get();
    nearCorner_ = position_->add(std::make_unique<gfx::Node>("nearCornerOffset"));
    graphics_ = nearCorner_->add(std::make_unique<gfx::Node>("itemGraphics " + id));
}

ItemRenderer::~ItemRenderer() {
    // The leaf's drawing lives in the graphics, which go with the positioned layer.
    leaf_.reset();
    // Before takeOutput the layer is freed along with ownedPosition_. Afterwards its parent owns
    // it and it is taken out here, so that parent must outlive this renderer.
    if (!ownedPosition_ && position_->parent()) {
        position_->parent()->removeChild(position_);
    }
}

std::unique_ptr<gfx::Node> ItemRenderer::takeOutput() {
    return std::move(ownedPosition_);
}

void ItemRenderer::place(bool angleChanged) {
    const Box& box = context_.item.state.box;
    // The box is compared exactly, so any move or resize places the item again. placedBox_ means
    // nothing until placed_ is set.
    if (placed_ && !angleChanged && box == placedBox_) {
        return;
    }
    placed_ = true;
    placedBox_ = box;
    const std::string_view type = itemTypeName(context_.item.type);
    const RoomFrame& frame = context_.frame;
    const Xy at =
        itemScreenPosition({box.x, box.y, box.z}, frame.cameraAngle, isSurfaceItem(type, surfaceVariant(context_.item)),
                           context_.general.gameEngineUpscale, frame.uncolourised);
    position_->position = {at.x, at.y};
    if (hasNearCornerOffset(type)) {
        const Times t = itemTimes(context_.item);
        const Xy offset = nearCornerOffset(tileSize(box, {t.x, t.y, t.z}), frame.cameraAngle);
        nearCorner_->position = {offset.x, offset.y};
    }
}

void ItemRenderer::updateFlash() {
    const ItemState& state = context_.item.state;
    // An item switched at 1000 flashes from 1000 until just before 1075. The second test is needed
    // when the switch time lies ahead of the room time: at 500 the difference is -500, which
    // passes the first.
    const bool flashing = context_.room.roomTime - state.switchedAtRoomTime < switchFlashMs &&
                          context_.room.roomTime >= state.switchedAtRoomTime;
    if (!flashing) {
        graphics_->filters.clear();
        return;
    }
    const SpriteSheet& sheet = context_.sheet;
    // A flash without a recorded setting is coloured as a switch to the left.
    const bool left = state.switchedSetting.value_or(Setting::left) == Setting::left;
    Rgb colour = 0;
    Rgb outline = 0;
    if (context_.frame.uncolourised) {
        colour = left ? context_.frame.machineColour : 0x000000;
    } else {
        const OptionPalette palette(sheet.meta());
        colour = effectColour(sheet.meta(), palette, context_.frame.dimmed, left ? "left" : "right");
        outline = effectColour(sheet.meta(), palette, context_.frame.dimmed, "outline");
    }
    graphics_->filters = {context_.filters.oneColour(colour),
                          context_.filters.outline(outline, context_.general.gameEngineUpscale)};
}

// Free items riding a running conveyor jiggle up and down with the belt.
void ItemRenderer::updateConveyorBob() {
    const ItemState& state = context_.item.state;
    double offset = 0;
    if (state.free && state.free->standingOn) {
        const ItemInPlay* below = context_.room.items.resolve(state.free->standingOn);
        const auto* conveyor = below ? statePart<ConveyorState>(*below) : nullptr;
        if (conveyor && !conveyor->disabled) {
            const double v = conveyor->speed > 0 ? conveyor->speed : 1;
            // At speed 1 the divisor is 100, so the bob repeats about every 314 ms, and at speed 2
            // about every 157. The hash shifts the phase, so that items with different hashes do
            // not move in step.
            const double phase = (context_.room.roomTime + context_.item.hash * 20000) / (2 * 50 / v);
            offset = (std::abs(std::sin(phase)) * 2 - 1) * 0.66;
            if (context_.frame.uncolourised) {
                // Uncolourised drawing keeps to whole pixels, so the bob steps between -1, 0 and
                // 1.
                offset = std::round(offset);
            }
        }
    }
    graphics_->position.y = offset;
}

// The bag carrier's next pick is outlined in the carry colour.
void ItemRenderer::updatePickUpHighlight() {
    const ItemState& state = context_.item.state;
    const bool highlighted = state.free && state.free->wouldPickUpNext.value_or(false);
    if (!highlighted) {
        nearCorner_->filters.clear();
        return;
    }
    const SpriteSheet& sheet = context_.sheet;
    const Rgb colour = context_.frame.uncolourised
                           ? context_.frame.machineColour
                           : effectColour(sheet.meta(), OptionPalette(sheet.meta()), context_.frame.dimmed, "carry");
    nearCorner_->filters = {context_.filters.outline(colour, context_.general.gameEngineUpscale)};
}

void ItemRenderer::updateSurface() {
    if (!context_.renderBoxes || !context_.general.renderer ||
        !isSurfaceItem(itemTypeName(context_.item.type), surfaceVariant(context_.item))) {
        return;
    }
    if (!surface_) {
        surface_ = std::make_unique<TransitionSurfaceRenderer>(context_, *position_, *nearCorner_);
    }
    // At an exact quarter angle there is nothing to do, unless the surface is still warping from
    // the turn.
    if (isExactlyQuarter(context_.frame.cameraAngle) && !surface_->warping()) {
        return;
    }
    const RenderBox* renderBox = context_.renderBoxes->find(context_.item.id);
    surface_->tick(renderBox ? comparisonBox(context_.item.state.box, *renderBox) : context_.item.state.box);
}

void ItemRenderer::tick(bool angleChanged) {
    place(angleChanged);
    updateConveyorBob();
    updatePickUpHighlight();
    if (!family_) {
        return;
    }
    // The leaf ticks before the shadows because its tick may replace the drawing that they follow.
    if (!leaf_) {
        leaf_ = std::make_unique<ItemLeafRenderer>(*family_, context_, *graphics_);
    }
    leaf_->tick();
    if (!shadows_ && shadowMaskOf(context_)) {
        shadows_ = std::make_unique<ItemShadowRenderer>(context_, *graphics_);
        // The shadow renderer's constructor builds no mask. Passing a changed angle to its first
        // tick makes it build one and gather the casters at once.
        angleChanged = true;
    }
    if (shadows_) {
        shadows_->tick(angleChanged, leaf_->drawing());
    }
    updateSurface();
    updateFlash();
}

} // namespace tw::render

namespace tw::render {

void ItemRenderer::applyCycleMasks(const std::vector<ItemRenderer*>& targets) {
    if (targets.empty()) {
        if (cycleMasks_) {
            // The mask is unset before its node is removed, because removing the node destroys it.
            nearCorner_->setInverseMask(nullptr);
            position_->removeChild(cycleMasks_);
            cycleMasks_ = nullptr;
        }
        return;
    }
    if (!cycleMasks_) {
        cycleMasks_ = position_->add(std::make_unique<gfx::Node>("cycle masks"));
    }
    // The silhouettes are snapshots, so each call throws the old ones away and renders every
    // target again.
    while (!cycleMasks_->children().empty()) {
        cycleMasks_->removeChild(cycleMasks_->children().back().get());
    }
    for (ItemRenderer* target : targets) {
        gfx::Node& source = *target->nearCorner_;
        // The target's own cut-outs are not part of its silhouette.
        gfx::Node* ownMask = source.mask();
        const bool ownInverse = source.maskIsInverse();
        source.setInverseMask(nullptr);
        gfx::Vec2 origin;
        std::unique_ptr<gfx::RenderTexture> texture = context_.general.renderer->renderToTexture(source, &origin);
        if (ownMask) {
            ownInverse ? source.setInverseMask(ownMask) : source.setMask(ownMask);
        }
        if (!texture) {
            continue;
        }
        auto sprite =
            std::make_unique<gfx::Sprite>(gfx::wholeTexture(texture->texture()), "red mask: " + target->item().id);
        sprite->anchor = {0, 0};
        const gfx::Vec2& a = position_->position;
        const gfx::Vec2& b = target->position_->position;
        // The sprites hang under this item's position, so the target's is made relative to it.
        // With this item at (100, 50), the target at (110, 46) and an origin of (-8, -20), the
        // sprite goes to (2, -24).
        sprite->position = {b.x - a.x + origin.x, b.y - a.y + origin.y};
        cycleMasks_->addChild(std::move(sprite));
    }
    // The masks are a sibling of the near-corner node, not a child, so they stay out of the
    // picture when this item is itself rendered as a target.
    nearCorner_->setInverseMask(cycleMasks_);
}

} // namespace tw::render
