// Upscale computation and the stage layout.
#include "render/screen/upscale.h"

#include <gtest/gtest.h>

namespace tw::render {
namespace {

// The canvas covers the window in device pixels. In the CRT case the total upscale is 11: 3840 /
// 11 rounds down to a screen width of 349, while the canvas width, 3840 * 6 / 11, rounds up to
// 2095. The upright phone has its sides swapped first: 844 * 3 = 2532, and 2532 / 8 rounds down to
// 316.
TEST(ComputeUpscale, WholeFactorsPerWindowAndResolution) {
    const struct {
        const char* name;
        UpscaleInput input;
        Upscale expected;
    } cases[] = {
        {"1080p ZX Spectrum",
         {{1920, 1080}, "zxSpectrum", 1, DeviceType::desktop, 8},
         {5, 1, {384, 216}, {1920, 1080}, false}},
        {"1080p Amiga hi-res",
         {{1920, 1080}, "amigaHiResPal", 1, DeviceType::desktop, 8},
         {2, 1, {960, 540}, {1920, 1080}, false}},
        {"window smaller than the resolution",
         {{200, 100}, "zxSpectrum", 1, DeviceType::desktop, 8},
         {1, 1, {200, 100}, {200, 100}, false}},
        {"4K with the CRT filter",
         {{3840, 2160}, "zxSpectrum", 1, DeviceType::desktop, 6},
         {6, 11.0 / 6, {349, 196}, {2095, 1179}, false}},
        {"high-density display",
         {{960, 540}, "zxSpectrum", 2, DeviceType::desktop, 8},
         {5, 0.5, {384, 216}, {1920, 1080}, false}},
        {"phone held upright",
         {{390, 844}, "handheld", 3, DeviceType::mobile, 8},
         {8, 1.0 / 3, {316, 146}, {2532, 1170}, true}},
        {"desktop window taller than wide is not turned",
         {{600, 1000}, "zxSpectrum", 1, DeviceType::desktop, 8},
         {2, 1, {300, 500}, {600, 1000}, false}},
    };
    for (const auto& c : cases) {
        const Upscale actual = computeUpscale(c.input);
        EXPECT_EQ(actual.gameEngineUpscale, c.expected.gameEngineUpscale) << c.name;
        // This factor can be a fraction such as 11 / 6, so it is compared with a tolerance.
        EXPECT_DOUBLE_EQ(actual.cssUpscale, c.expected.cssUpscale) << c.name;
        EXPECT_EQ(actual.gameEngineScreenSize, c.expected.gameEngineScreenSize) << c.name;
        EXPECT_EQ(actual.canvasSize, c.expected.canvasSize) << c.name;
        EXPECT_EQ(actual.rotate90, c.expected.rotate90) << c.name;
    }
}

TEST(ComputeUpscale, TotalUpscaleAndCrtLimit) {
    const Upscale upscale =
        computeUpscale({{3840, 2160}, "zxSpectrum", 1, DeviceType::desktop, maximumCanvasUpscale(true)});
    // The engine's factor and the CSS factor multiply back to a whole number: 6 * 11 / 6 = 11.
    EXPECT_DOUBLE_EQ(totalUpscale(upscale), 11);
    EXPECT_EQ(maximumCanvasUpscale(false), 8);
}

TEST(ComputeUpscale, UnknownResolutionIsAnError) {
    try {
        computeUpscale({{100, 100}, "vga", 1, DeviceType::desktop, 8});
        // FAIL returns from the test rather than throwing, so the handler below does not swallow
        // it.
        FAIL() << "expected an error";
    } catch (const std::exception& error) {
        EXPECT_STREQ(error.what(), "unknown emulated resolution \"vga\"");
    }
    // Must be an ASSERT, as the next line dereferences the result.
    ASSERT_TRUE(findEmulatedResolution("handheld"));
    EXPECT_EQ(findEmulatedResolution("handheld")->name, "Handheld");
}

TEST(StageLayout, PortraitTurnsTheStageAndSwapsTheSurface) {
    const Upscale landscape = computeUpscale({{1920, 1080}, "zxSpectrum", 1, DeviceType::desktop, 8});
    const StageLayout flat = stageLayout(landscape);
    EXPECT_EQ(flat.scale, 5);
    EXPECT_EQ(flat.rotation, 0);
    EXPECT_EQ(flat.position, (Xy{0, 0}));
    EXPECT_EQ(flat.surfaceSize, (Xy{1920, 1080}));

    const Upscale portrait = computeUpscale({{1080, 1920}, "zxSpectrum", 1, DeviceType::tablet, 8});
    ASSERT_TRUE(portrait.rotate90);
    const StageLayout turned = stageLayout(portrait);
    EXPECT_NEAR(turned.rotation, 1.5707963267948966, 1e-12);
    // A quarter turn about the origin sends the stage's height to negative x. Moving it by that
    // height, 216 * 5 = 1080, brings it back onto the surface.
    EXPECT_EQ(turned.position, (Xy{216 * 5, 0}));
    EXPECT_EQ(turned.surfaceSize, (Xy{1080, 1920}));
}

} // namespace
} // namespace tw::render
