// A sheet the renderers draw from: a texture with its frame table, resolving variant ids to their cells.
#pragma once

#include "render/colour/colour_plan.h"
#include "render/gfx/scene.h"
#include "render/sprites/frame_table.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tw::render {

/// The sprite option in use: `name` Cubewright, Quince or Debug, and the two-tone look.
struct SpriteOption {
    std::string name = "Cubewright";
    bool uncolourised = false;
    friend bool operator==(const SpriteOption&, const SpriteOption&) = default;
};

struct SheetFrame {
    gfx::TextureFrame frame;
    std::optional<sprites::Pivot> pivot;
    /// Drawn mirrored (a frame copied mirrored from another).
    bool flipX = false;
};

struct SheetAnimation {
    std::vector<const SheetFrame*> frames;
    double animationSpeed = 1;
};

class SpriteSheet {
public:
    /// `table` is the option's assembled frame table; `cells` its rectangles in `texture` (base ids and the
    /// variant ids that were made).
    SpriteSheet(std::shared_ptr<gfx::Texture> texture, const sprites::FrameTable& table,
                const std::unordered_map<std::string, sprites::Frame>& cells, SpriteOption option, Json meta,
                ColourPlan plan);

    /// True for a frame of the table, and for a variant id of one (a variant not made uses the base's cell).
    bool hasTexture(std::string_view id) const { return frame(id) != nullptr; }
    const SheetFrame* frame(std::string_view id) const;
    bool hasAnimation(std::string_view id) const { return animation(id).has_value(); }
    std::optional<SheetAnimation> animation(std::string_view id) const;

    const SpriteOption& option() const { return option_; }
    const Json& meta() const { return meta_; }
    const ColourPlan& plan() const { return plan_; }
    const sprites::FrameTable& table() const { return *table_; }
    const std::shared_ptr<gfx::Texture>& texture() const { return texture_; }

private:
    std::shared_ptr<gfx::Texture> texture_;
    const sprites::FrameTable* table_;
    std::unordered_map<std::string, SheetFrame> frames_;
    SpriteOption option_;
    Json meta_;
    ColourPlan plan_;
};

} // namespace tw::render
