// The cheats' debugging aids drawn by `tibbitwendle render`, and the cheats panel over a running game, compared
// with golden images: bounding boxes in their types' colours with render boxes and portal circles, the scroll
// bounds, sub-room outlines with their labels, and shadow masks shown instead of used.
#include "golden_image.h"
#include "harness/run_binary.h"
#include "render/gfx/image.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace tw::testing {
namespace {

[[maybe_unused]] const bool graphicsBinaries = (runBinariesWithoutLeakDetection(), true);

struct Aid {
    const char* name;
    std::vector<std::string> args;
};

class DebugDrawingGolden : public ::testing::TestWithParam<Aid> {};

TEST_P(DebugDrawingGolden, MatchesTheGoldenImage) {
    const Aid& aid = GetParam();
    const std::string out = temporaryPath(".png");
    std::vector<std::string> args{"render", "--out", out};
    args.insert(args.end(), aid.args.begin(), aid.args.end());
    const RunResult run = runBinary(args);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(matchGoldenImage(sourcePath("tests/render/golden/debug") + "/" + aid.name + ".png", gfx::readPng(out)),
              "");
}

INSTANTIATE_TEST_SUITE_P(
    Aids, DebugDrawingGolden,
    ::testing::Values(Aid{"bounding-boxes",
                          {"--room", "grimhold1tibbit", "--upscale", "2", "--show-bounding-boxes",
                           "floor,wall,portal,doorFrame,tibbit,pickup,block"}},
                      Aid{"bounding-boxes-turned",
                          {"--room", "grimhold1tibbit", "--upscale", "2", "--turns", "1", "--show-bounding-boxes",
                           "portal,tibbit"}},
                      Aid{"scroll-bounds", {"--room", "jail1wendle", "--upscale", "2", "--show-scroll-bounds"}},
                      Aid{"sub-rooms",
                          {"--campaign", sourcePath("tests/render/fixtures/sub_rooms.json"), "--room", "hall",
                           "--upscale", "2", "--show-subrooms", "--show-bounding-boxes", "portableBlock"}},
                      Aid{"shadow-masks", {"--room", "grimhold1tibbit", "--upscale", "2", "--show-shadow-masks"}},
                      Aid{"cheats-panel", {"--menu", "cheats", "--game-running", "--upscale", "2"}}),
    [](const ::testing::TestParamInfo<Aid>& info) {
        std::string name = info.param.name;
        std::erase(name, '-');
        return name;
    });

} // namespace
} // namespace tw::testing
