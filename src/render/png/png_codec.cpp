// The PNG codec shared by every image type.
#include "render/png/png_codec.h"

#include <png.h>

#include <cstring>
#include <stdexcept>

namespace tw::png {

// Converts between raw RGBA buffers and PNG bytes held in memory, turning libpng failures into
// exceptions. Encoding calls the writer twice, first with no buffer to learn the size and then to
// fill a string of that size. Decoding checks the signature, reads the header for the dimensions,
// then reads the pixels. Rows are tightly packed both ways, so a 2 by 3 image takes 24 bytes,
// which the encoder expects its caller to supply.
std::string encodeRgbaPng(int width, int height, const std::uint8_t* pixels) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(width);
    png.height = static_cast<png_uint_32>(height);
    png.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&png, nullptr, &size, 0, pixels, 0, nullptr)) {
        throw std::runtime_error(std::string("could not encode PNG: ") + png.message);
    }
    std::string bytes(size, '\0');
    if (!png_image_write_to_memory(&png, bytes.data(), &size, 0, pixels, 0, nullptr)) {
        throw std::runtime_error(std::string("could not encode PNG: ") + png.message);
    }
    bytes.resize(size);
    return bytes;
}

RgbaPixels decodeRgbaPng(std::string_view bytes) {
    static constexpr std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < sizeof signature || std::memcmp(bytes.data(), signature, sizeof signature) != 0) {
        throw std::runtime_error("not a PNG image");
    }
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
        throw std::runtime_error(std::string("could not decode PNG: ") + png.message);
    }
    // Must follow the header read, which fills in the file's own format, and precede the size
    // calculation, which depends on it.
    png.format = PNG_FORMAT_RGBA;
    RgbaPixels image{static_cast<int>(png.width), static_cast<int>(png.height),
                     std::vector<std::uint8_t>(PNG_IMAGE_SIZE(png))};
    if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) {
        const std::string reason = png.message;
        png_image_free(&png);
        throw std::runtime_error("could not decode PNG: " + reason);
    }
    return image;
}

} // namespace tw::png
