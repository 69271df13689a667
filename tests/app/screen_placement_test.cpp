// Where the stage goes in windows of several sizes and pixel densities, turned on portrait phones.
#include "app/screen_placement.h"

#include <gtest/gtest.h>

namespace tw::app {
namespace {

// Each case pairs the inputs of `placeScreen` (window, drawable, device, CRT filter) with the
// placement expected from them, and one parameterised test checks every row. Three pixel units
// meet here: scene pixels times the engine upscale give stage pixels, and stage pixels times
// `displayScale` give drawable pixels. The rows are filled by position, so two neighbouring
// integers swapped would still compile and only show up as a failed expectation. Two plain tests
// after the table cover the default resolution and a window of no size.
struct PlacementCase {
    const char* name;
    Xy window;
    // The size in device pixels, which the stage has to fit; it differs from `window` only on
    // dense displays, as in "highDensity", where 800 x 600 becomes 1600 x 1200.
    Xy drawable;
    render::DeviceType device;
    bool crtFilter;
    int stageWidth;
    int stageHeight;
    // Drawable pixels per stage pixel. It is 1 unless the engine upscale is capped below what the
    // window has room for.
    double displayScale;
    // The margin left of and above the stage in drawable pixels, counted after `displayScale`:
    // "startWindow" has 800 - 798 = 2 columns over, so x is 1.
    gfx::Vec2 offset;
    /// Where game pixels (0, 0) and (1, 0) land on the stage.
    gfx::Vec2 origin;
    // Together with `origin` this gives the direction and length of one game pixel: (5, 0) from
    // (0, 0) is an upright scale of 5, while (600, 3) from (600, 0) is a scale of 3 with x running
    // down.
    gfx::Vec2 nextAlongX;
    /// The scene in game pixels, and where game pixel (1, 0) lands on it.
    int sceneWidth;
    int sceneHeight;
    gfx::Vec2 sceneNextAlongX;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// `PlacementCase`; without it a failure would print the case as raw bytes.
void PrintTo(const PlacementCase& c, std::ostream* out) {
    *out << c.name;
}

class ScreenPlacementTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(ScreenPlacementTest, CentresWholeGamePixels) {
    const PlacementCase& c = GetParam();
    PlaySettings settings;
    // Fixed for all rows because the default depends on the device: left unset, the mobile row
    // would resolve to "handheld" and differ from the desktop rows in more than its turning.
    settings.emulatedResolution = "zxSpectrum";
    settings.deviceType = c.device;
    settings.crtFilter = c.crtFilter;
    const ScreenPlacement placement = placeScreen(c.window, c.drawable, settings);
    EXPECT_EQ(placement.stageWidth, c.stageWidth);
    EXPECT_EQ(placement.stageHeight, c.stageHeight);
    // 11/6 has no exact binary form, so this comparison allows a few units in the last place.
    EXPECT_DOUBLE_EQ(placement.displayScale, c.displayScale);
    EXPECT_EQ(placement.offset, c.offset);
    EXPECT_EQ(placement.gameToStage.apply({0, 0}), c.origin);
    EXPECT_EQ(placement.gameToStage.apply({1, 0}), c.nextAlongX);
    EXPECT_EQ(placement.sceneWidth, c.sceneWidth);
    EXPECT_EQ(placement.sceneHeight, c.sceneHeight);
    // The same point before the upscale: for "uprightPhone" (200, 1) times 3 is the (600, 3)
    // expected on the stage.
    EXPECT_EQ(placement.gameToScene.apply({1, 0}), c.sceneNextAlongX);
    // Ties the two sizes together through the upscale actually chosen, which the table doesn't
    // list: 349 * 6 = 2094 for "fourKWithCrt".
    EXPECT_EQ(placement.sceneWidth * placement.upscale.gameEngineUpscale, placement.stageWidth)
        << "the stage is the scene at the engine upscale";
    EXPECT_EQ(placement.sceneHeight * placement.upscale.gameEngineUpscale, placement.stageHeight);
    // Counting the offset twice assumes equal margins on both sides. An odd pixel over is allowed,
    // hence not an equality: "fourKWithCrt" is 2094 * 11/6 = 3839 wide in 3840, with offset 0.
    EXPECT_LE(placement.offset.x * 2 + placement.stageWidth * placement.displayScale, c.drawable.x)
        << "the stage fits the window";
    EXPECT_LE(placement.offset.y * 2 + placement.stageHeight * placement.displayScale, c.drawable.y);
}

INSTANTIATE_TEST_SUITE_P(Windows, ScreenPlacementTest,
                         ::testing::Values(
                             // 5 x (384 x 216) fills 1080p exactly.
                             PlacementCase{"fullHd",
                                           {1920, 1080},
                                           {1920, 1080},
                                           render::DeviceType::desktop,
                                           false,
                                           1920,
                                           1080,
                                           1,
                                           {0, 0},
                                           {0, 0},
                                           {5, 0},
                                           384,
                                           216,
                                           {1, 0}},
                             // 3 x (266 x 200) leaves two columns over: one each side.
                             PlacementCase{"startWindow",
                                           {800, 600},
                                           {800, 600},
                                           render::DeviceType::desktop,
                                           false,
                                           798,
                                           600,
                                           1,
                                           {1, 0},
                                           {0, 0},
                                           {3, 0},
                                           266,
                                           200,
                                           {1, 0}},
                             // Twice the pixels per logical pixel: 6 x (266 x 200) device pixels.
                             PlacementCase{"highDensity",
                                           {800, 600},
                                           {1600, 1200},
                                           render::DeviceType::desktop,
                                           false,
                                           1596,
                                           1200,
                                           1,
                                           {2, 0},
                                           {0, 0},
                                           {6, 0},
                                           266,
                                           200,
                                           {1, 0}},
                             // The CRT filter caps the engine at 6; the stage is shown 11/6 as large.
                             PlacementCase{"fourKWithCrt",
                                           {3840, 2160},
                                           {3840, 2160},
                                           render::DeviceType::desktop,
                                           true,
                                           2094,
                                           1176,
                                           11.0 / 6,
                                           {0, 2},
                                           {0, 0},
                                           {6, 0},
                                           349,
                                           196,
                                           {1, 0}},
                             // Smaller than the emulated screen: one device pixel per game pixel, cropped.
                             PlacementCase{"tiny",
                                           {100, 80},
                                           {100, 80},
                                           render::DeviceType::desktop,
                                           false,
                                           100,
                                           80,
                                           1,
                                           {0, 0},
                                           {0, 0},
                                           {1, 0},
                                           100,
                                           80,
                                           {1, 0}},
                             // A phone held upright is laid out as landscape and turned a quarter clockwise: x runs
                             // down the screen from the top-right corner.
                             PlacementCase{"uprightPhone",
                                           {600, 800},
                                           {600, 800},
                                           render::DeviceType::mobile,
                                           false,
                                           600,
                                           798,
                                           1,
                                           {0, 1},
                                           {600, 0},
                                           {600, 3},
                                           200,
                                           266,
                                           {200, 1}},
                             // A desktop window taller than wide is not turned.
                             PlacementCase{"tallDesktop",
                                           {600, 800},
                                           {600, 800},
                                           render::DeviceType::desktop,
                                           false,
                                           600,
                                           800,
                                           1,
                                           {0, 0},
                                           {0, 0},
                                           {2, 0},
                                           300,
                                           400,
                                           {1, 0}}),
                         [](const ::testing::TestParamInfo<PlacementCase>& info) {
                             // The name becomes the end of the test's name, as in
                             // `Windows/ScreenPlacementTest.CentresWholeGamePixels/tiny`, so it
                             // must be unique and hold only letters, digits and underscores.
                             return std::string(info.param.name);
                         });

// The steps build on one `settings` object: the device is still mobile at the last check, which
// shows that a resolution set explicitly wins over the device's default.
TEST(ScreenPlacement, DefaultResolutionFollowsTheDevice) {
    PlaySettings settings;
    EXPECT_EQ(emulatedResolutionFor(settings), "zxSpectrum");
    settings.deviceType = render::DeviceType::mobile;
    EXPECT_EQ(emulatedResolutionFor(settings), "handheld");
    settings.emulatedResolution = "classicMac";
    EXPECT_EQ(emulatedResolutionFor(settings), "classicMac");
}

// With a drawable of 0 x 0 not even one game pixel fits, and the placement reports that through
// `empty()`.
TEST(ScreenPlacement, MinimisedWindowHasNoStage) {
    EXPECT_TRUE(placeScreen({0, 0}, {0, 0}, PlaySettings{}).empty());
}

} // namespace
} // namespace tw::app
