// The two-colour attribute clash along a floor's near edges, drawn in uncolourised mode.
#pragma once

#include "render/items/render_context.h"

namespace tw::render {

/// Attaches a `floorColourClash` group, owned by `floor` (placed and destroyed with it), to the colour-clash
/// layer: per near edge a row of 8-pixel-high rectangles, one per block plus one, through the colour-clash
/// filter in that edge's colour, leaving out the blocks where another floor continues this one (there the strip
/// is drawn over). Nothing outside uncolourised mode. `origin` is the floor box's position.
void addFloorColourClash(const ItemRenderContext& context, const Box& footprint, const Xyz& origin, gfx::Node& floor);

} // namespace tw::render
