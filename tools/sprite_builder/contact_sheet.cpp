// Drawing the contact sheet.
#include "contact_sheet.h"

#include "font_source.h"

namespace tw::art {

namespace {

// Lays the frames out in table order, twelve to a row, and encodes the result as a PNG. A first
// pass finds the height of each row, which fixes the image size; a second pass draws the frames
// and their labels, moving down by those same heights.
constexpr int columns = 12;
constexpr int cellWidth = 84;
constexpr int labelLines = 3;

// Clips at the right and bottom edges only, so x and y must not be negative.
void fill(sprites::RgbaImage& image, int x, int y, int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    for (int j = y; j < y + h && j < image.height; ++j) {
        for (int i = x; i < x + w && i < image.width; ++i) {
            auto* p = image.at(i, j);
            p[0] = r;
            p[1] = g;
            p[2] = b;
            p[3] = 255;
        }
    }
}

void label(sprites::RgbaImage& image, int x, int y, const std::string& text,
           const std::map<char32_t, font::GlyphRows>& glyphs) {
    // Ids are long: break them into lines of ten characters, at most three lines.
    for (std::size_t i = 0; i < text.size() && i < std::size_t(10 * labelLines); ++i) {
        // The cast through unsigned char keeps bytes above 127 from turning into huge code points
        // where char is signed. A character without a glyph leaves a gap, since positions come
        // from its index.
        auto glyph = glyphs.find(char32_t(static_cast<unsigned char>(text[i])));
        if (glyph == glyphs.end()) {
            continue;
        }
        int gx = x + int(i % 10) * 8;
        int gy = y + int(i / 10) * 9;
        for (int row = 0; row < 8; ++row) {
            for (int col = 0; col < 8; ++col) {
                // The highest bit of a glyph row is its leftmost pixel.
                if (glyph->second[std::size_t(row)] & (0x80 >> col)) {
                    fill(image, gx + col, gy + row, 1, 1, 255, 255, 255);
                }
            }
        }
    }
}

} // namespace

std::string contactSheetPng(const sprites::RgbaImage& sheet, const sprites::FrameTable& table,
                            const std::string& fontSource) {
    auto glyphs = fontSource.empty() ? std::map<char32_t, font::GlyphRows>{} : font::parseFontSource(fontSource);
    // Rows are as tall as their tallest frame, so tall door frames do not stretch every row.
    std::vector<std::pair<std::string, sprites::Frame>> frames(table.frames.begin(), table.frames.end());
    std::vector<int> rowHeights;
    for (std::size_t i = 0; i < frames.size(); i += columns) {
        int tallest = 0;
        for (std::size_t k = i; k < frames.size() && k < i + columns; ++k) {
            // Counts at most 76 rows of a frame, doubled, the same limit the drawing loop uses. A
            // 24-pixel frame gives 48, and the row becomes 48 + 4 + 27 + 4 = 83 high.
            tallest = std::max(tallest, std::min(frames[k].second.h, 76) * 2);
        }
        rowHeights.push_back(tallest + 4 + labelLines * 9 + 4);
    }
    int height = 0;
    for (int h : rowHeights) {
        height += h;
    }
    sprites::RgbaImage image{columns * cellWidth, height,
                             std::vector<std::uint8_t>(std::size_t(columns) * cellWidth * height * 4)};
    fill(image, 0, 0, image.width, image.height, 0x5A, 0x58, 0x70);
    int top = 0;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        int row = int(i / columns);
        if (i % columns == 0 && i != 0) {
            top += rowHeights[std::size_t(row - 1)];
        }
        int x0 = int(i % columns) * cellWidth + 2;
        const auto& [id, frame] = frames[i];
        // A frame 40 wide doubles to 80 and just fits; one 41 wide is drawn at its own size. Row
        // heights assume doubling, so the smaller scale fits too.
        int scale = frame.w * 2 <= cellWidth - 4 ? 2 : 1;
        fill(image, x0, top + 2, frame.w * scale, std::min(frame.h, 76) * scale, 0x70, 0x6E, 0x88);
        for (int y = 0; y < frame.h && y < 76; ++y) {
            for (int x = 0; x < frame.w; ++x) {
                const auto* p = sheet.at(frame.x + x, frame.y + y);
                if (p[3] == 0) {
                    continue;
                }
                // Shadow frames appear as plain black shapes, whatever level their pixels store.
                bool shadow = id.starts_with("shadow.");
                fill(image, x0 + x * scale, top + 2 + y * scale, scale, scale, shadow ? 0 : p[0], shadow ? 0 : p[1],
                     shadow ? 0 : p[2]);
            }
        }
        // Measured from the bottom of the row, so labels line up across it however tall each frame
        // is. This leaves four pixels below the tallest doubled frame.
        label(image, x0, top + rowHeights[std::size_t(row)] - labelLines * 9 - 2, id, glyphs);
    }
    return sprites::encodePng(image);
}

} // namespace tw::art
