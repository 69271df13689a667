// The small fragment filters items and sheets are drawn through, and the per-room cache that shares them.
#pragma once

#include "render/colour/colour_plan.h"
#include "render/gfx/filters.h"

#include <map>
#include <memory>
#include <string>

namespace tw::render {

/// Transparent pixels next to opaque ones (at `width` texels) take the colour; the area grows by the width.
gfx::ShaderFilter outlineFilter(Rgb colour, double width);
/// The whole drawing painted in one colour, its alpha kept.
gfx::ShaderFilter oneColourFilter(Rgb colour);
/// Uncolourised shadows: opaque wherever there is any alpha.
gfx::ShaderFilter shadowCopyFilter();
/// Uncolourised shadow masks: each channel 1 where it is nearly 1, else 0.
gfx::ShaderFilter shadowMaskCopyFilter();

/// The lookup table for the swops.
gfx::Image lutFor(const SwopEntry& swop);
/// A filter applying a lookup table (uploaded as a texture).
std::shared_ptr<const gfx::Filter> lutFilter(const gfx::Image& lut);
/// A filter applying the tables of the swops one after the other, chained into one table (chainLuts).
std::shared_ptr<const gfx::Filter> lutFilterFor(const std::vector<const gfx::Image*>& luts);

/// Filters shared by all renderers of one room, keyed by kind and colour (`outline(#000000)`,
/// `oneColour(#AD9E00)`, `alpha(0.66)`, `colourClash(#00FFFF)`), and the room's small shared textures; they go
/// when the cache does.
class FilterCache {
public:
    std::shared_ptr<const gfx::Filter> outline(Rgb colour, double width);
    std::shared_ptr<const gfx::Filter> oneColour(Rgb colour);
    std::shared_ptr<const gfx::Filter> alpha(double alpha);
    /// gfx::colourClashFilter in the colour.
    std::shared_ptr<const gfx::Filter> colourClash(Rgb colour);
    /// One opaque white pixel, for shapes drawn as meshes (masks).
    std::shared_ptr<gfx::Texture> whitePixel();

private:
    std::map<std::string, std::shared_ptr<const gfx::Filter>> filters_;
    std::shared_ptr<gfx::Texture> whitePixel_;
};

} // namespace tw::render
