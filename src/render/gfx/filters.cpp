// Colour matrices for the common filters.
#include "render/gfx/filters.h"

namespace tw::gfx {

ColourMatrixFilter identityColourMatrix() {
    return {{1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0}};
}

ColourMatrixFilter tintColourMatrix(std::uint32_t rgb) {
    ColourMatrixFilter filter = identityColourMatrix();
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

ColourMatrixFilter redMaskColourMatrix() {
    return {{0, 0, 0, 1, 0, 0, 0.3f, 0, 0, 0, 0, 0, 0.3f, 0, 0, 0, 0, 0, 1, 0}};
}

} // namespace tw::gfx
