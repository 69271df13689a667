// Colours and solid images the scene-layer tests draw with.
#pragma once

#include "render/gfx/image.h"

#include <cstdint>

namespace tw::gfx::test_images {

// Colours are packed as 0xRRGGBBAA, alpha in the lowest byte, so black and clear differ only in
// being opaque or not.
constexpr std::uint32_t red = 0xff0000ff;
constexpr std::uint32_t green = 0x00ff00ff;
constexpr std::uint32_t blue = 0x0000ffff;
constexpr std::uint32_t white = 0xffffffff;
constexpr std::uint32_t black = 0x000000ff;
constexpr std::uint32_t clear = 0x00000000;

// Writes every pixel, so the result does not depend on what a new Image holds.
inline Image solid(int w, int h, std::uint32_t rgba) {
    Image image(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            image.setRgba(x, y, rgba);
        }
    }
    return image;
}

} // namespace tw::gfx::test_images
