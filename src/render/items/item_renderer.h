// One item's render pipeline: the positioned layer, the near-corner anchor, the item's graphics and the
// appearance drawn inside, rebuilt only when its key changes.
#pragma once

#include "render/items/appearance.h"
#include "render/items/item_leaf_renderer.h"
#include "render/items/item_shadows.h"
#include "render/items/transition_surface_renderer.h"

#include <memory>
#include <string>
#include <vector>

namespace tw::render {

class ItemRenderer {
public:
    /// `family` may be null for items without graphics (they still get an empty positioned layer, so that
    /// z-indices can be given to every sortable item).
    ItemRenderer(const AppearanceFamily* family, ItemRenderContext context);
    ItemRenderer(const ItemRenderer&) = delete;
    ItemRenderer& operator=(const ItemRenderer&) = delete;
    ~ItemRenderer();

    /// Places the item and brings its drawing up to date. `angleChanged` forces the position to be recomputed.
    void tick(bool angleChanged);
    /// The outermost layer, to be added to the room's items container (which then owns it).
    std::unique_ptr<gfx::Node> takeOutput();
    gfx::Node& output() { return *position_; }
    const ItemInPlay& item() const { return context_.item; }
    /// The item's drawing before positioning, or null when it draws nothing.
    gfx::Node* drawing() const { return leaf_ ? leaf_->drawing() : nullptr; }
    /// The room renderer's tick that last saw the item in the room, and the one that last ticked it.
    std::uint64_t seenOnTick = 0;
    std::uint64_t tickedOnTick = 0;

    /// Cuts the silhouettes of these items out of this one's drawing: the draw order could not put this
    /// item behind them (a cycle), so it is drawn after them and must not cover them. Empty removes the cut.
    void applyCycleMasks(const std::vector<ItemRenderer*>& targets);

private:
    void place(bool angleChanged);
    void updateFlash();
    void updateConveyorBob();
    void updatePickUpHighlight();
    void updateSurface();

    const AppearanceFamily* family_;
    ItemRenderContext context_;
    std::unique_ptr<gfx::Node> ownedPosition_;
    gfx::Node* position_;
    gfx::Node* nearCorner_;
    gfx::Node* graphics_;
    std::unique_ptr<ItemLeafRenderer> leaf_;
    std::unique_ptr<ItemShadowRenderer> shadows_;
    std::unique_ptr<TransitionSurfaceRenderer> surface_;
    gfx::Node* cycleMasks_ = nullptr;
    Box placedBox_;
    bool placed_ = false;
};

} // namespace tw::render
