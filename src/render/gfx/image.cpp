// RGBA pixel access and PNG encoding through libpng's simplified interface.
#include "render/gfx/image.h"

#include "support/error_chain.h"

#include <png.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace tw::gfx {

std::uint32_t Image::rgba(int x, int y) const {
    const std::uint8_t* p = at(x, y);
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
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&png, nullptr, &size, 0, image.pixels.data(), 0, nullptr)) {
        throw std::runtime_error(std::string("could not encode PNG: ") + png.message);
    }
    std::string bytes(size, '\0');
    if (!png_image_write_to_memory(&png, bytes.data(), &size, 0, image.pixels.data(), 0, nullptr)) {
        throw std::runtime_error(std::string("could not encode PNG: ") + png.message);
    }
    bytes.resize(size);
    return bytes;
}

Image decodePng(std::string_view bytes) {
    static constexpr std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < sizeof signature || std::memcmp(bytes.data(), signature, sizeof signature) != 0) {
        throw std::runtime_error("not a PNG image");
    }
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
        throw std::runtime_error(std::string("could not decode PNG: ") + png.message);
    }
    png.format = PNG_FORMAT_RGBA;
    Image image(static_cast<int>(png.width), static_cast<int>(png.height));
    if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) {
        png_image_free(&png);
        throw std::runtime_error(std::string("could not decode PNG: ") + png.message);
    }
    return image;
}

void writePng(const std::filesystem::path& path, const Image& image) {
    try {
        const std::string bytes = encodePng(image);
        std::ofstream file(path, std::ios::binary);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!file) {
            throw std::runtime_error("the file could not be written");
        }
    } catch (const std::exception&) {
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
