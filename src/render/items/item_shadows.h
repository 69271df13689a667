// Shadows cast onto one receiving item by the items above it, clipped to the receiver's top surface.
#pragma once

#include "render/items/render_context.h"
#include "render/items/sprite_factory.h"

#include <optional>
#include <string>
#include <unordered_map>

namespace tw::render {

/// The receiving surface's mask texture for the item: an empty string for a floor (shadows unclipped), nothing
/// for items that receive no shadows here.
std::optional<std::string> shadowMaskId(const ItemRenderContext& context);

class ItemShadowRenderer {
public:
    /// Adds its layers to `graphics`, the item's graphics container, above the item's drawing.
    ItemShadowRenderer(const ItemRenderContext& context, gfx::Node& graphics);
    void tick(bool angleChanged);

private:
    struct Caster {
        gfx::Node* sprite = nullptr;
        Box placedAt;
        bool placed = false;
        std::uint64_t seenOnTick = 0;
    };

    bool casts(const ItemInPlay& caster) const;
    void rebuildMask();
    void place(const ItemInPlay& caster, Caster& shadow);
    bool inWholeShadow() const;

    ItemRenderContext context_;
    gfx::Node& graphics_;
    gfx::Node* shadows_;
    gfx::Node* mask_ = nullptr;
    std::unordered_map<const ItemInPlay*, Caster> casters_;
    Box receiverBox_;
    std::uint64_t tickNumber_ = 0;
    std::int64_t checkedOnProgression_ = -1;
};

} // namespace tw::render
