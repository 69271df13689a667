// Leaf renderers.
#include "render/items/item_leaf_renderer.h"

namespace tw::render {

// Keeps one appearance's drawing attached to a parent node and replaces it when the family's key
// changes. Each tick compares keys, swaps the drawing if needed and then runs the family's update.
// The parent owns the drawing and this class holds a plain pointer to it.
ItemLeafRenderer::ItemLeafRenderer(const AppearanceFamily& family, ItemRenderContext context, gfx::Node& parent)
    : family_(family), context_(context), parent_(parent) {}

ItemLeafRenderer::~ItemLeafRenderer() {
    if (drawing_) {
        parent_.removeChild(drawing_);
    }
}

void ItemLeafRenderer::tick() {
    std::string key = family_.key(context_);
    // built_ is needed because a family's key may be empty, which equals the initial key_ and
    // would prevent the first build.
    if (!built_ || key != key_) {
        const bool rebuilding = drawing_ && family_.rebuild;
        // Must run before the old drawing is removed, since rebuild reads from it.
        std::unique_ptr<gfx::Node> drawing = rebuilding ? family_.rebuild(context_, *drawing_) : nullptr;
        if (drawing_) {
            parent_.removeChild(drawing_);
            drawing_ = nullptr;
        }
        // A rebuild that returns null is final: build is not tried after it, and the item shows
        // nothing until the key changes.
        if (!rebuilding) {
            drawing = family_.build(context_);
        }
        if (drawing) {
            drawing_ = parent_.addChild(std::move(drawing));
            // The drawing stays under the shadows falling on it.
            drawing_->zIndex = -1;
        }
        key_ = std::move(key);
        built_ = true;
    }
    if (drawing_ && family_.update) {
        family_.update(context_, *drawing_);
    }
}

std::unique_ptr<ItemLeafRenderer> createItemLeafRenderer(const ItemRenderContext& context, gfx::Node& parent) {
    const AppearanceFamily* family = itemAppearanceFamily(context.item.type);
    return family ? std::make_unique<ItemLeafRenderer>(*family, context, parent) : nullptr;
}

} // namespace tw::render
