// WebP and PNG decoding, PNG encoding and shadow preparation of sprite sheets.
#include "render/sprites/sheet_image.h"

#include "render/png/png_codec.h"

#include <webp/decode.h>

#include <set>
#include <stdexcept>
#include <tuple>

namespace tw::sprites {

namespace {

// Decodes sheet images to RGBA, converts their shadow art and encodes images as PNG. decodeImage
// picks a decoder from the leading bytes, and both decoders return the same RgbaImage layout.
// preparedSheet then uses the frame table to find the shadow rectangles and rewrites those pixels
// in a copy, leaving its input unchanged.
bool startsWith(std::string_view bytes, std::string_view prefix) {
    return bytes.substr(0, prefix.size()) == prefix;
}

RgbaImage decodeWebp(std::string_view bytes) {
    int width = 0;
    int height = 0;
    auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    if (!WebPGetInfo(data, bytes.size(), &width, &height)) {
        throw std::runtime_error("the WebP data is malformed");
    }
    // The cast comes first so that the product is computed in size_t, not int. Rows are packed
    // without padding: a 2 x 3 image takes 24 bytes with a stride of 8.
    RgbaImage image{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
    if (!WebPDecodeRGBAInto(data, bytes.size(), image.pixels.data(), image.pixels.size(), width * 4)) {
        throw std::runtime_error("the WebP data could not be decoded");
    }
    return image;
}

RgbaImage decodePng(std::string_view bytes) {
    png::RgbaPixels decoded = png::decodeRgbaPng(bytes);
    return RgbaImage{decoded.width, decoded.height, std::move(decoded.pixels)};
}

} // namespace

RgbaImage decodeImage(std::string_view bytes) {
    // RIFF is a container shared with other formats such as WAV, so the form name at byte 8, after
    // the four-byte length, is checked too.
    if (startsWith(bytes, "RIFF") && bytes.substr(8, 4) == "WEBP") {
        return decodeWebp(bytes);
    }
    if (startsWith(bytes, "\x89PNG\r\n\x1a\n")) {
        return decodePng(bytes);
    }
    throw std::runtime_error("unrecognised image data (neither WebP nor PNG)");
}

RgbaImage preparedSheet(const RgbaImage& sheet, const FrameTable& table) {
    RgbaImage prepared = sheet;
    std::set<std::tuple<int, int, int, int>> done;
    for (const auto& [id, frame] : table.frames) {
        // The prefix is tested first, so a frame that is not a shadow never marks a rectangle as
        // done. Several ids can share one rectangle, which is then converted once.
        if (!id.starts_with("shadow.") || !done.emplace(frame.x, frame.y, frame.w, frame.h).second) {
            continue;
        }
        // The upper limits clip to the decoded image, whose size may differ from the one in the
        // table. The start is not clipped, so x and y must not be negative, which parseFrameTable
        // ensures.
        for (int y = frame.y; y < frame.y + frame.h && y < sheet.height; ++y) {
            for (int x = frame.x; x < frame.x + frame.w && x < sheet.width; ++x) {
                const auto* source = sheet.at(x, y);
                auto* target = prepared.at(x, y);
                // Only red is read as the grey level. Adding 127 rounds the division to nearest:
                // alpha 200 with red 100 gives 200 x 155 = 31000, and 31127 / 255 is 122.
                int alpha = source[3] * (255 - source[0]);
                target[0] = target[1] = target[2] = 0;
                target[3] = static_cast<std::uint8_t>((alpha + 127) / 255);
            }
        }
    }
    return prepared;
}

std::string encodePng(const RgbaImage& image) {
    return png::encodeRgbaPng(image.width, image.height, image.pixels.data());
}

} // namespace tw::sprites
