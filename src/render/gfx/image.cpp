// RGBA pixel access and PNG files of images.
#include "render/gfx/image.h"

#include "render/png/png_codec.h"
#include "support/error_chain.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace tw::gfx {

// Packs and unpacks single pixels as 0xRRGGBBAA and moves whole images to and from PNG. The file
// functions are thin layers over encodePng and decodePng, so bytes in memory and bytes on disk
// take the same path through the codec.
std::uint32_t Image::rgba(int x, int y) const {
    const std::uint8_t* p = at(x, y);
    // Each byte is widened before its shift, so a red of 0x80 or more never lands in a signed
    // int's sign bit; bytes 12 34 56 78 (hex) give 0x12345678.
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

void Image::setRgba(int x, int y, std::uint32_t rgba) {
    std::uint8_t* p = at(x, y);
    p[0] = static_cast<std::uint8_t>(rgba >> 24);
    p[1] = static_cast<std::uint8_t>(rgba >> 16);
    p[2] = static_cast<std::uint8_t>(rgba >> 8);
    p[3] = static_cast<std::uint8_t>(rgba);
}

std::string encodePng(const Image& image) {
    return png::encodeRgbaPng(image.width, image.height, image.pixels.data());
}

Image decodePng(std::string_view bytes) {
    png::RgbaPixels decoded = png::decodeRgbaPng(bytes);
    Image image;
    image.width = decoded.width;
    image.height = decoded.height;
    image.pixels = std::move(decoded.pixels);
    return image;
}

void writePng(const std::filesystem::path& path, const Image& image) {
    try {
        const std::string bytes = encodePng(image);
        std::ofstream file(path, std::ios::binary);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes what the stream still buffers, so a late write error shows in the check
        // below, as does a failed open.
        file.close();
        if (!file) {
            throw std::runtime_error("the file could not be written");
        }
    } catch (const std::exception&) {
        // Called inside the handler, while the caught exception is still the current one.
        throwWithCause("could not write " + path.string());
    }
}

Image readPng(const std::filesystem::path& path) {
    try {
        std::ifstream file(path, std::ios::binary);
        if (!file) {
            throw std::runtime_error("the file could not be opened");
        }
        const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        return decodePng(bytes);
    } catch (const std::exception&) {
        throwWithCause("could not read " + path.string());
    }
}

} // namespace tw::gfx
