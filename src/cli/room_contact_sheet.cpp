// Laying out room thumbnails and their labels on one image.
#include "cli/room_contact_sheet.h"

#include <algorithm>

namespace tw::cli {

namespace {

// Shrinks room frames and lays them out with their labels in a grid of equal cells. The largest
// picture and label set the cell size, which with the column count fixes the sheet's size; the
// sheet is then filled with the ground colour and each pair pasted in.
constexpr int gap = 4;
constexpr std::uint32_t ground = 0x000000ff;

void paste(gfx::Image& onto, const gfx::Image& image, int left, int top) {
    for (int y = 0; y < image.height && top + y < onto.height; ++y) {
        // Cuts off what would pass the right edge, as the loop condition does at the bottom.
        // Nothing clips at the left or top, so both offsets must be zero or more.
        const int width = std::min(image.width, onto.width - left);
        if (width > 0) {
            std::copy_n(image.at(0, y), static_cast<std::size_t>(width) * 4, onto.at(left, top + y));
        }
    }
}

} // namespace

gfx::Image halfSize(const gfx::Image& image) {
    gfx::Image half(image.width / 2, image.height / 2);
    for (int y = 0; y < half.height; ++y) {
        for (int x = 0; x < half.width; ++x) {
            for (int channel = 0; channel < 4; ++channel) {
                const int sum = image.at(2 * x, 2 * y)[channel] + image.at(2 * x + 1, 2 * y)[channel] +
                                image.at(2 * x, 2 * y + 1)[channel] + image.at(2 * x + 1, 2 * y + 1)[channel];
                // Adding 2 rounds to nearest: a sum of 6 gives 2, and the largest sum, 1020, gives
                // 255, so the cast loses nothing.
                half.at(x, y)[channel] = static_cast<std::uint8_t>((sum + 2) / 4);
            }
        }
    }
    return half;
}

gfx::Image contactSheet(const std::vector<LabelledThumbnail>& thumbnails, int columns) {
    int cellWidth = 0;
    int pictureHeight = 0;
    int labelHeight = 0;
    for (const LabelledThumbnail& thumbnail : thumbnails) {
        cellWidth = std::max({cellWidth, thumbnail.picture.width, thumbnail.label.width});
        pictureHeight = std::max(pictureHeight, thumbnail.picture.height);
        labelHeight = std::max(labelHeight, thumbnail.label.height);
    }
    const int count = static_cast<int>(thumbnails.size());
    // Fewer thumbnails than columns narrow the sheet, and the floor of 1 avoids dividing by zero
    // when there are none.
    columns = std::max(1, std::min(columns, count));
    // Rounds up: 17 thumbnails in 8 columns need (17 + 7) / 8 = 3 rows.
    const int rows = (count + columns - 1) / columns;
    const int cellHeight = pictureHeight + 1 + labelHeight;
    gfx::Image sheet(gap + columns * (cellWidth + gap), gap + rows * (cellHeight + gap));
    for (int y = 0; y < sheet.height; ++y) {
        for (int x = 0; x < sheet.width; ++x) {
            sheet.setRgba(x, y, ground);
        }
    }
    for (int index = 0; index < count; ++index) {
        const int left = gap + (index % columns) * (cellWidth + gap);
        const int top = gap + (index / columns) * (cellHeight + gap);
        paste(sheet, thumbnails[index].picture, left, top);
        // Placed below the tallest picture's height, so the labels of a row line up even under
        // shorter pictures.
        paste(sheet, thumbnails[index].label, left, top + pictureHeight + 1);
    }
    return sheet;
}

} // namespace tw::cli
