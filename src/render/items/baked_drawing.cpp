// Baking item drawings through the room's renderer.
#include "render/items/baked_drawing.h"

#include "render/draw_order/item_positions.h"
#include "render/items/appearance.h"

#include <cmath>

namespace tw::render {

namespace {

bool holdsAnimation(gfx::Node& node) {
    bool found = false;
    gfx::forEachAnimatedSprite(node, [&](gfx::AnimatedSprite&) { found = true; });
    return found;
}

double fraction(double pixels) {
    return pixels - std::floor(pixels);
}

// Item positions and the scroll are whole pixels of the upscaled screen, but the near-corner offset that item
// drawings hang from need not be (thin items on odd turns sit on half pixels): the bake is made at the
// offset the drawing will be shown at once the camera rests at this quarter angle.
gfx::Vec2 offsetInPixel(const ItemRenderContext& context, double upscale) {
    const ItemInPlay& item = context.item;
    if (context.isReflection || !hasNearCornerOffset(itemTypeName(item.type))) {
        return {};
    }
    const Times t = itemTimes(item);
    const Xy offset = nearCornerOffset(tileSize(item.state.box, {t.x, t.y, t.z}), context.frame.quarterAngle);
    return {fraction(offset.x * upscale), fraction(offset.y * upscale)};
}

} // namespace

std::unique_ptr<gfx::Node> bakedDrawing(const ItemRenderContext& context, std::unique_ptr<gfx::Node> drawing,
                                        const gfx::Node* previous, Xy minimumSize) {
    gfx::Renderer* renderer = context.general.renderer;
    if (!renderer || !drawing || drawing->kind() != gfx::NodeKind::container || drawing->children().empty()) {
        return drawing;
    }
    const double upscale = context.general.gameEngineUpscale;
    gfx::BakeOptions options{.resolution = upscale, .offset = offsetInPixel(context, upscale)};
    if (holdsAnimation(*drawing)) {
        return gfx::bakeToAnimatedSprite(*renderer, *drawing, context.general.clock, options);
    }
    options.previous = dynamic_cast<const gfx::BakedSprite*>(previous);
    options.minimumWidth = static_cast<int>(std::ceil(minimumSize.x * upscale));
    options.minimumHeight = static_cast<int>(std::ceil(minimumSize.y * upscale));
    return gfx::bakeToSprite(*renderer, *drawing, options);
}

} // namespace tw::render
