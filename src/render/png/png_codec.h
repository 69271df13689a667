// PNG bytes to and from straight 8-bit RGBA pixels (rows top to bottom), through libpng's simplified interface.
// Both the GL layer's images and the sprite sheets' images are coded here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tw::png {

struct RgbaPixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

/// Throws "could not encode PNG: " with libpng's complaint.
std::string encodeRgbaPng(int width, int height, const std::uint8_t* pixels);

/// Throws "not a PNG image" or "could not decode PNG: " with libpng's complaint.
RgbaPixels decodeRgbaPng(std::string_view bytes);

} // namespace tw::png
