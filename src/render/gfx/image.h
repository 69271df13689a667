// RGBA images in memory (straight alpha, rows top to bottom) and their PNG files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tw::gfx {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    Image() = default;
    /// Transparent black.
    Image(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h * 4, 0) {}

    std::uint8_t* at(int x, int y) { return pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4; }
    const std::uint8_t* at(int x, int y) const { return pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4; }
    /// 0xRRGGBBAA of one pixel.
    std::uint32_t rgba(int x, int y) const;
    void setRgba(int x, int y, std::uint32_t rgba);
    friend bool operator==(const Image&, const Image&) = default;
};

/// PNG bytes of an image.
std::string encodePng(const Image& image);
/// Throws "not a PNG image" or libpng's complaint.
Image decodePng(std::string_view bytes);

/// Throws "could not write <path>" / "could not read <path>" with the cause.
void writePng(const std::filesystem::path& path, const Image& image);
Image readPng(const std::filesystem::path& path);

} // namespace tw::gfx
