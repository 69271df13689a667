// Colour matrices for the common filters, and the colour-clash shader.
#include "render/gfx/filters.h"

namespace tw::gfx {

// Builds filter values as plain data, with no GL calls. The tint and alpha makers start from the
// identity, whose ones sit at indices 0, 6, 12 and 18 of the row-major 4 x 5 array, and overwrite
// single cells; the shader maker supplies GLSL source with the uniform it declares.
ColourMatrixFilter identityColourMatrix() {
    return {{1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0}};
}

ColourMatrixFilter tintColourMatrix(std::uint32_t rgb) {
    ColourMatrixFilter filter = identityColourMatrix();
    // For 0xff8000 the diagonal becomes 1, about 0.502 and 0.
    filter.matrix[0] = static_cast<float>((rgb >> 16) & 0xff) / 255.0f;
    filter.matrix[6] = static_cast<float>((rgb >> 8) & 0xff) / 255.0f;
    filter.matrix[12] = static_cast<float>(rgb & 0xff) / 255.0f;
    return filter;
}

ColourMatrixFilter alphaColourMatrix(float alpha) {
    ColourMatrixFilter filter = identityColourMatrix();
    filter.matrix[18] = alpha;
    return filter;
}

// Input (0.2, 0.5, 1, 0.8) comes out as (0.8, 0.15, 0.3, 0.8).
ColourMatrixFilter redMaskColourMatrix() {
    return {{0, 0, 0, 1, 0, 0, 0.3f, 0, 0, 0, 0, 0, 0.3f, 0, 0, 0, 0, 0, 1, 0}};
}

ShaderFilter colourClashFilter(std::uint32_t rgb) {
    ShaderFilter filter;
    filter.fragmentSource = R"(
uniform sampler2D uBackdrop;
uniform vec3 uColour;
void main() {
    if (texture(uInput, vTexCoord).a < 0.5) {
        fragColour = vec4(0.0);
        return;
    }
    vec4 behind = texture(uBackdrop, vTexCoord);
    fragColour = length(behind.rgb) <= 0.001 ? vec4(0.0, 0.0, 0.0, 1.0) : vec4(uColour, 1.0);
}
)";
    // The key must match the name in the source, and three values make it a vec3.
    filter.uniforms["uColour"] = {static_cast<float>((rgb >> 16) & 0xff) / 255.0f,
                                  static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
                                  static_cast<float>(rgb & 0xff) / 255.0f};
    filter.readsBackdrop = true;
    return filter;
}

} // namespace tw::gfx
