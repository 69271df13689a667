// The facing mirror's glass is exactly the pane the room renderer shows reflections through.
#include "render/sprites/mirror_glass.h"
#include "render/sprites/sprite_assets.h"
#include "support/asset_table.h"

#include <gtest/gtest.h>

#include <set>

namespace tw::sprites {
namespace {

struct FramePixels {
    const RgbaImage& sheet;
    const Frame& frame;
    int pivotX;
    int pivotY;

    /// 0xRRGGBBAA at a point measured from the sprite's pivot; transparent outside the frame.
    std::uint32_t at(int x, int y) const {
        const int fx = pivotX + x;
        const int fy = pivotY + y;
        if (fx < 0 || fy < 0 || fx >= frame.w || fy >= frame.h) {
            return 0;
        }
        const auto* p = sheet.at(frame.x + fx, frame.y + fy);
        return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
    }
};

FramePixels pixelsOf(const RgbaImage& sheet, const FrameTable& table, const std::string& id) {
    const Frame& frame = table.frames.at(id);
    // Sprites without a pivot stand on their bottom centre.
    const int px = frame.pivot ? frame.pivot->x : frame.w / 2;
    const int py = frame.pivot ? frame.pivot->y : frame.h;
    return {sheet, frame, px, py};
}

bool insidePane(int x, int y) {
    return x >= mirrorGlassPane.left && x < mirrorGlassPane.left + mirrorGlassPane.width && y >= mirrorGlassPane.top &&
           y < mirrorGlassPane.top + mirrorGlassPane.height;
}

class MirrorGlass : public testing::TestWithParam<std::string> {};

TEST_P(MirrorGlass, FacingFrameFillsThePaneWithGlassThatEndsAtItsEdges) {
    const FrameTable table = loadFrameTable(GetParam());
    const RgbaImage sheet = decodeImage(loadAsset(sheetImageAsset(sheetNameFor(GetParam()))));
    const FramePixels back = pixelsOf(sheet, table, "mirror.d3");
    const FramePixels front = pixelsOf(sheet, table, "mirror.d3.front");

    std::set<std::uint32_t> glass;
    int open = 0;
    const int paneArea = mirrorGlassPane.width * mirrorGlassPane.height;
    for (int y = mirrorGlassPane.top; y < mirrorGlassPane.top + mirrorGlassPane.height; ++y) {
        for (int x = mirrorGlassPane.left; x < mirrorGlassPane.left + mirrorGlassPane.width; ++x) {
            // No hole in the glass where the floor would show through behind the reflections.
            EXPECT_EQ(back.at(x, y) & 0xff, 0xffu) << GetParam() << " pane pixel (" << x << ", " << y << ")";
            glass.insert(back.at(x, y));
            open += (front.at(x, y) & 0xff) == 0 ? 1 : 0;
        }
    }
    // The frame in front of the reflections leaves the pane open but for a glint.
    EXPECT_GE(open * 10, paneArea * 9) << GetParam();

    // Glass colours outside the pane would be glass in which no reflection ever shows.
    for (int y = -back.pivotY; y < back.frame.h - back.pivotY; ++y) {
        for (int x = -back.pivotX; x < back.frame.w - back.pivotX; ++x) {
            if (!insidePane(x, y) && (back.at(x, y) & 0xff) != 0) {
                EXPECT_FALSE(glass.contains(back.at(x, y)))
                    << GetParam() << " glass colour outside the pane at (" << x << ", " << y << ")";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Options, MirrorGlass, testing::Values("Cubewright", "Quince"),
                         [](const auto& info) { return info.param; });

} // namespace
} // namespace tw::sprites
