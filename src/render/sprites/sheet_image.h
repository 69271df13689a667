// Sprite sheet pixels: decoding the delivered image and preparing it the way the game samples it.
#pragma once

#include "render/sprites/frame_table.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tw::sprites {

/// Straight (not premultiplied) 8-bit RGBA, rows top to bottom.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    std::uint8_t* at(int x, int y) { return pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4; }
    const std::uint8_t* at(int x, int y) const { return pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4; }
};

/// Decodes WebP or PNG bytes (told apart by their signature). Colour profiles are ignored, so the stored
/// pixel values are used exactly. Throws "unrecognised image data" or the decoder's complaint.
RgbaImage decodeImage(std::string_view bytes);

/// The sheet as the game loads it: every distinct rectangle of a `shadow.` frame is redrawn as black with
/// alpha = alpha x (1 - red), so grey-level shadow art becomes a translucent black shadow.
RgbaImage preparedSheet(const RgbaImage& sheet, const FrameTable& table);

/// PNG file bytes of an image.
std::string encodePng(const RgbaImage& image);

} // namespace tw::sprites
