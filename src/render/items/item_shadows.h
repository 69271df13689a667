// Shadows cast onto one receiving item by the items above it, clipped to the receiver's top surface.
#pragma once

#include "render/items/render_context.h"
#include "render/items/shadow_masks.h"
#include "render/items/sprite_factory.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

namespace tw::render {

class ItemShadowRenderer {
public:
    /// Adds its layers to `graphics`, the item's graphics container, above the item's drawing.
    ItemShadowRenderer(const ItemRenderContext& context, gfx::Node& graphics);
    /// `drawing` is the item's current drawing, whose animation an animated mask keeps step with.
    void tick(bool angleChanged, const gfx::Node* drawing = nullptr);

private:
    struct Caster {
        gfx::Node* sprite = nullptr;
        /// The caster and the drawing of its shadow, under which it is parked while away.
        std::string key;
        Box placedAt;
        bool placed = false;
        std::uint64_t seenOnTick = 0;
    };

    bool casts(const ItemInPlay& caster) const;
    void rebuildMask(const std::optional<ShadowMask>& spec);
    void followDrawing(const gfx::Node* drawing);
    void place(const ItemInPlay& caster, Caster& shadow);
    bool inWholeShadow() const;

    ItemRenderContext context_;
    gfx::Node& graphics_;
    gfx::Node* shadows_;
    gfx::Node* mask_ = nullptr;
    std::optional<ShadowMask> maskSpec_;
    std::unordered_map<const ItemInPlay*, Caster> casters_;
    /// The baked shadows of casters that moved off (walls, repeated blocks: few and fixed), kept for their
    /// return until the camera turns.
    std::map<std::string, std::unique_ptr<gfx::Node>> parked_;
    Box receiverBox_;
    std::uint64_t tickNumber_ = 0;
    std::int64_t checkedOnProgression_ = -1;
};

} // namespace tw::render
