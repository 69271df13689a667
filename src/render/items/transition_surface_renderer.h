// Surface items mid-turn: the item's drawing at the quarter angle, rendered once into a texture and warped onto
// its render box's faces at the current angle.
#pragma once

#include "render/draw_order/transition_surface.h"
#include "render/items/render_context.h"

#include <memory>
#include <optional>
#include <vector>

namespace tw::render {

class TransitionSurfaceRenderer {
public:
    /// `drawing` is the layer holding the item's normal drawing, `layer` the positioned layer it sits in.
    TransitionSurfaceRenderer(const ItemRenderContext& context, gfx::Node& layer, gfx::Node& drawing);

    /// Off a quarter the warped mesh replaces the drawing (rebuilt when the quarter angle changed); on one the
    /// drawing is shown again. `renderBox` is the item's box for draw ordering.
    void tick(const Box& renderBox);
    /// True while the warped mesh stands in for the drawing.
    bool warping() const { return builtFor_.has_value(); }

private:
    void build(const Box& renderBox);
    void drop();

    ItemRenderContext context_;
    gfx::Node& layer_;
    gfx::Node& drawing_;
    gfx::Mesh* mesh_ = nullptr;
    std::vector<SurfaceFace> faces_;
    std::vector<Xy> positions_;
    std::optional<Xy> builtFor_;
};

} // namespace tw::render
