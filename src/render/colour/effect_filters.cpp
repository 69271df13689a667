// Filter programs and the room's filter cache.
#include "render/colour/effect_filters.h"

#include <cassert>
#include <cmath>
#include <cstdio>

namespace tw::render {

namespace {

// Builds the fragment filters as shader source plus uniforms, turns palette swops into
// lookup-table filters, and shares finished filters through FilterCache. The shaders read
// premultiplied colour: where they need the plain colour they divide by alpha, guarding against
// zero. The cache methods that return filters form a text key, build on the first request and
// afterwards return the same shared pointer.
std::vector<float> rgbUniform(Rgb colour) {
    return {static_cast<float>((colour >> 16) & 0xff) / 255.0f, static_cast<float>((colour >> 8) & 0xff) / 255.0f,
            static_cast<float>(colour & 0xff) / 255.0f};
}

} // namespace

// The shader takes the strongest alpha of four neighbours, left, right, above and below, and
// scales it by how transparent the pixel itself is. An opaque pixel gets amount 0 and keeps its
// colour; a clear one beside an opaque one gets the full outline. Diagonal neighbours are not
// sampled.
gfx::ShaderFilter outlineFilter(Rgb colour, double width) {
    gfx::ShaderFilter filter;
    filter.fragmentSource = R"(
uniform vec3 uColour;
uniform float uWidth;
void main() {
    vec4 own = texture(uInput, vTexCoord);
    vec2 step = vec2(uWidth) / uInputSize;
    float near = max(max(texture(uInput, vTexCoord + vec2(step.x, 0.0)).a,
                         texture(uInput, vTexCoord - vec2(step.x, 0.0)).a),
                     max(texture(uInput, vTexCoord + vec2(0.0, step.y)).a,
                         texture(uInput, vTexCoord - vec2(0.0, step.y)).a));
    float amount = (1.0 - own.a) * near;
    fragColour = own + vec4(uColour, 1.0) * amount;
}
)";
    filter.uniforms["uColour"] = rgbUniform(colour);
    filter.uniforms["uWidth"] = {static_cast<float>(width)};
    // Padding is in whole pixels, so a width of 1.5 gives 2 and the outline is not cut off at the
    // edge.
    filter.padding = static_cast<int>(std::ceil(width));
    return filter;
}

gfx::ShaderFilter oneColourFilter(Rgb colour) {
    gfx::ShaderFilter filter;
    filter.fragmentSource = R"(
uniform vec3 uColour;
void main() {
    vec4 p = texture(uInput, vTexCoord);
    vec3 straight = p.a > 0.0 ? p.rgb / p.a : vec3(0.0);
    fragColour = vec4(mix(straight, uColour, p.a) * p.a, p.a);
}
)";
    filter.uniforms["uColour"] = rgbUniform(colour);
    return filter;
}

gfx::ShaderFilter shadowCopyFilter() {
    return {R"(
void main() {
    vec4 p = texture(uInput, vTexCoord);
    vec3 straight = p.a > 0.0 ? p.rgb / p.a : vec3(0.0);
    fragColour = p.a >= 0.001 ? vec4(straight, 1.0) : vec4(0.0);
}
)",
            {}};
}

// The test is on straight colour and on alpha too, so a white pixel at alpha 0.9 comes out fully
// transparent.
gfx::ShaderFilter shadowMaskCopyFilter() {
    return {R"(
void main() {
    vec4 p = texture(uInput, vTexCoord);
    vec4 c = p.a > 0.0 ? vec4(p.rgb / p.a, p.a) : vec4(0.0);
    vec4 s = step(vec4(0.999), c);
    fragColour = vec4(s.rgb * s.a, s.a);
}
)",
            {}};
}

gfx::Image lutFor(const SwopEntry& swop) {
    return swop.lutType == LutType::sparse ? buildSparseLut(swop.swops) : buildVoronoiLut(swop.swops);
}

std::shared_ptr<const gfx::Filter> lutFilter(const gfx::Image& lut) {
    return std::make_shared<const gfx::Filter>(
        gfx::PaletteLutFilter{std::make_shared<gfx::Texture>(lut, gfx::AlphaMode::raw), nullptr});
}

std::shared_ptr<const gfx::Filter> lutFilterFor(const std::vector<const gfx::Image*>& luts) {
    // The assert disappears in builds with NDEBUG, so callers must make sure the list is not
    // empty.
    assert(!luts.empty() && "a chain of lookup tables needs one at least");
    if (luts.size() == 1) {
        return lutFilter(*luts.front());
    }
    // Folds from the left, so order counts: if the first table turns red to green and the second
    // green to blue, red ends as blue.
    gfx::Image chained = chainLuts(*luts[0], *luts[1]);
    for (std::size_t i = 2; i < luts.size(); ++i) {
        chained = chainLuts(chained, *luts[i]);
    }
    return lutFilter(chained);
}

std::shared_ptr<const gfx::Filter> FilterCache::outline(Rgb colour, double width) {
    char key[64];
    // %g keeps six significant digits, so widths that differ only beyond that share a key and the
    // filter built first.
    std::snprintf(key, sizeof key, "outline(%s,w%g)", hexColour(colour).c_str(), width);
    // Indexing inserts a null pointer for a new key, which the test below takes as not built yet.
    auto& slot = filters_[key];
    if (!slot) {
        slot = std::make_shared<const gfx::Filter>(outlineFilter(colour, width));
    }
    return slot;
}

std::shared_ptr<const gfx::Filter> FilterCache::oneColour(Rgb colour) {
    auto& slot = filters_["oneColour(" + hexColour(colour) + ")"];
    if (!slot) {
        slot = std::make_shared<const gfx::Filter>(oneColourFilter(colour));
    }
    return slot;
}

std::shared_ptr<const gfx::Filter> FilterCache::alpha(double alpha) {
    char key[32];
    std::snprintf(key, sizeof key, "alpha(%g)", alpha);
    auto& slot = filters_[key];
    if (!slot) {
        slot = std::make_shared<const gfx::Filter>(gfx::alphaColourMatrix(static_cast<float>(alpha)));
    }
    return slot;
}

std::shared_ptr<const gfx::Filter> FilterCache::colourClash(Rgb colour) {
    auto& slot = filters_["colourClash(" + hexColour(colour) + ")"];
    if (!slot) {
        slot = std::make_shared<const gfx::Filter>(gfx::colourClashFilter(colour));
    }
    return slot;
}

std::shared_ptr<gfx::Texture> FilterCache::whitePixel() {
    if (!whitePixel_) {
        gfx::Image image(1, 1);
        image.setRgba(0, 0, 0xffffffff);
        whitePixel_ = std::make_shared<gfx::Texture>(image);
    }
    return whitePixel_;
}

} // namespace tw::render
