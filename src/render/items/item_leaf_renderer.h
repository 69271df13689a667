// The drawing of one item's appearance inside a parent node, rebuilt only when the appearance's key changes.
#pragma once

#include "render/items/appearance.h"

#include <functional>
#include <memory>
#include <string>

namespace tw::render {

class ItemLeafRenderer {
public:
    ItemLeafRenderer(const AppearanceFamily& family, ItemRenderContext context, gfx::Node& parent);
    ItemLeafRenderer(const ItemLeafRenderer&) = delete;
    ItemLeafRenderer& operator=(const ItemLeafRenderer&) = delete;
    /// Takes its drawing out of the parent, which must still be alive.
    ~ItemLeafRenderer();

    void tick();
    /// Null while the appearance draws nothing.
    gfx::Node* drawing() const { return drawing_; }

private:
    const AppearanceFamily& family_;
    ItemRenderContext context_;
    gfx::Node& parent_;
    gfx::Node* drawing_ = nullptr;
    std::string key_;
    bool built_ = false;
};

/// The leaf renderer of the item's own appearance (no room structure), or null for items without graphics.
std::unique_ptr<ItemLeafRenderer> createItemLeafRenderer(const ItemRenderContext& context, gfx::Node& parent);

/// Makes the leaf renderer of an item drawn outside the room (the carried item in the HUD) into `parent`; null
/// for an item without graphics.
using DetachedLeafRenderers = std::function<std::unique_ptr<ItemLeafRenderer>(ItemInPlay& item, gfx::Node& parent)>;

} // namespace tw::render
