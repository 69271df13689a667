// `tibbitwendle render --hud` and `--crt`: the HUD over a starter room on every emulated resolution and device,
// in the two-tone look and in Quince, and the CRT frame at two times, compared with golden images.
#include "golden_image.h"
#include "harness/run_binary.h"
#include "render/gfx/image.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace tw::testing {
namespace {

// The comma expression calls the function while statics are initialised, before a test body starts
// a binary, and yields true just to have a value to store. Nothing reads the constant, hence the
// attribute.
[[maybe_unused]] const bool graphicsBinaries = (runBinariesWithoutLeakDetection(), true);

// Without TW_SOURCE_DIR the path is relative, so the tests then have to run from the top of the
// source tree.
std::filesystem::path goldenDir() {
    const char* root = std::getenv("TW_SOURCE_DIR");
    return std::filesystem::path(root ? root : ".") / "tests/render/golden/hud";
}

// One run of the binary. The sizes are what the image must measure, not options passed to it, and
// their default of 0 matches no real image, so each view has to give them.
struct HudView {
    const char* resolution;
    const char* device;
    const char* sprites = "Cubewright";
    bool uncolourised = false;
    bool showFps = false;
    int width = 0;
    int height = 0;
};

// Names the golden file, the temporary output and the test case, so each view needs a name of its
// own and a change here means renaming the golden images. An example is
// "hud-zxSpectrum-desktop-Cubewright-uncolourised-fps".
std::string nameOf(const HudView& view) {
    return std::string("hud-") + view.resolution + "-" + view.device + "-" + view.sprites +
           (view.uncolourised ? "-uncolourised" : "") + (view.showFps ? "-fps" : "");
}

class HudGolden : public ::testing::TestWithParam<HudView> {};

TEST_P(HudGolden, MatchesTheGoldenImage) {
    const HudView& view = GetParam();
    const auto out = std::filesystem::temp_directory_path() / ("tw-" + nameOf(view) + ".png");
    const RunResult run = runBinaryLine(std::string("render --room grimhold1tibbit --hud --resolution ") +
                                        view.resolution + " --device " + view.device + " --sprites " + view.sprites +
                                        (view.uncolourised ? " --uncolourised" : "") +
                                        (view.showFps ? " --show-fps" : "") + " --out " + out.string());
    // Has to stop the test here: the output path is the same on every run, so after a failed run
    // an image from an earlier one could be read instead.
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const gfx::Image actual = gfx::readPng(out);
    EXPECT_EQ(actual.width, view.width);
    EXPECT_EQ(actual.height, view.height);
    EXPECT_EQ(matchGoldenImage(goldenDir() / (nameOf(view) + ".png"), actual), "");
}

// Five resolutions on three devices give 15 views, and the four added below them make 19.
std::vector<HudView> hudViews() {
    std::vector<HudView> views;
    const struct {
        const char* key;
        int width;
        int height;
    } resolutions[] = {{"amigaHiResPal", 640, 512},
                       {"classicMac", 512, 384},
                       {"amigaLowResPal", 320, 256},
                       {"zxSpectrum", 256, 192},
                       {"handheld", 256, 141}};
    for (const auto& resolution : resolutions) {
        for (const char* device : {"desktop", "tablet", "mobile"}) {
            views.push_back({resolution.key, device, "Cubewright", false, false, resolution.width, resolution.height});
        }
    }
    views.push_back({"zxSpectrum", "desktop", "Cubewright", true, true, 256, 192});
    views.push_back({"zxSpectrum", "mobile", "Cubewright", true, false, 256, 192});
    views.push_back({"zxSpectrum", "desktop", "Quince", false, false, 256, 192});
    views.push_back({"zxSpectrum", "mobile", "Quince", false, false, 256, 192});
    return views;
}

INSTANTIATE_TEST_SUITE_P(Screens, HudGolden, ::testing::ValuesIn(hudViews()), [](const auto& info) {
    std::string name = nameOf(info.param);
    // GoogleTest allows only letters, digits and underscores in these names, so the hyphens go.
    // The names must still differ from each other without them.
    std::erase(name, '-');
    return name;
});

TEST(CrtRender, TheFrameThroughTheChainAtTwoTimes) {
    for (const int ms : {0, 500}) {
        const auto out = std::filesystem::temp_directory_path() / ("tw-crt-" + std::to_string(ms) + ".png");
        const RunResult run = runBinaryLine("render --room grimhold1tibbit --hud --crt --upscale 3 --ms " +
                                            std::to_string(ms) + " --out " + out.string());
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const gfx::Image actual = gfx::readPng(out);
        // The upscale of 3 makes 768 from a picture 256 wide.
        EXPECT_EQ(actual.width, 768);
        EXPECT_EQ(matchGoldenImage(goldenDir() / ("crt-" + std::to_string(ms) + "ms.png"), actual), "");
    }
}

} // namespace
} // namespace tw::testing
