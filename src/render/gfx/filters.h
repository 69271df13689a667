// Filters a node's whole drawing passes through: colour matrices, palette lookup tables and custom shaders.
#pragma once

#include "render/gfx/texture.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace tw::gfx {

/// A 4 x 5 matrix over straight-alpha (r, g, b, a, 1), row-major, offsets in 0-1 units.
struct ColourMatrixFilter {
    std::array<float, 20> matrix;
};

/// Recolours through a 512 x 512 lookup table (colours quantised to six bits per channel; a cell's alpha
/// says whether it replaces the colour). With a mask, only where the mask's red is 1 (mixed by red), the
/// mask sampled at the same place in the drawing's rectangle.
struct PaletteLutFilter {
    std::shared_ptr<Texture> lut;
    std::shared_ptr<Texture> mask;
};

/// A custom GLSL ES 3.00 fragment stage. It receives `uniform sampler2D uInput` (premultiplied),
/// `uniform vec2 uInputSize` (pixels), `in vec2 vTexCoord` and writes `out vec4 fragColour` (premultiplied);
/// each uniform value of 1-4 floats becomes a float or vecN of that name, and each texture a sampler2D.
struct ShaderFilter {
    std::string fragmentSource;
    std::map<std::string, std::vector<float>> uniforms;
    /// Pixels the filter may draw beyond the drawing's bounds on every side (an outline's width).
    int padding = 0;
    std::map<std::string, std::shared_ptr<Texture>> textures = {};
    /// Gives the shader `uniform sampler2D uBackdrop`: what was already drawn behind the node's rectangle
    /// (premultiplied, transparent off the target), sampled at vTexCoord like the input.
    bool readsBackdrop = false;
};

using Filter = std::variant<ColourMatrixFilter, PaletteLutFilter, ShaderFilter>;

ColourMatrixFilter identityColourMatrix();
/// Multiplies red, green and blue by the colour 0xRRGGBB.
ColourMatrixFilter tintColourMatrix(std::uint32_t rgb);
/// Scales alpha: draws a group at one opacity without overlaps adding up.
ColourMatrixFilter alphaColourMatrix(float alpha);
/// Writes alpha into red and dims green and blue to 0.3, alpha kept: a silhouette to mask with.
ColourMatrixFilter redMaskColourMatrix();

/// Two-colour attribute clash: where the drawing is opaque, black where the backdrop is black (length of its
/// RGB at most 0.001), else the colour 0xRRGGBB; transparent elsewhere.
ShaderFilter colourClashFilter(std::uint32_t rgb);

/// The size of every palette lookup table.
inline constexpr int paletteLutSize = 512;

} // namespace tw::gfx
