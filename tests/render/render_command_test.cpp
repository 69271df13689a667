// `tibbitwendle render` and `draworder` as a player sees them: starter rooms at every camera turn in every
// sprite option, compared with golden images, and the draw order of a room printed back to front.
#include "golden_image.h"
#include "harness/run_binary.h"
#include "render/gfx/image.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace tw::testing {
namespace {

// The render command opens a GL context in the binary.
[[maybe_unused]] const bool graphicsBinaries = (runBinariesWithoutLeakDetection(), true);

std::filesystem::path sourceDir() {
    const char* root = std::getenv("TW_SOURCE_DIR");
    return std::filesystem::path(root ? root : ".");
}

std::filesystem::path goldenDir() {
    return sourceDir() / "tests/render/golden/rooms";
}

struct RoomView {
    const char* room;
    const char* sprites;
    int turns;
    bool uncolourised = false;
    /// A campaign file under tests/render/fixtures, else the built-in campaign.
    const char* campaign = nullptr;
    /// Game time run before drawing.
    int ms = 0;
};

std::string nameOf(const RoomView& view) {
    return std::string(view.room) + "-" + view.sprites + (view.uncolourised ? "-uncolourised" : "") + "-turn" +
           std::to_string(view.turns) + (view.ms ? "-" + std::to_string(view.ms) + "ms" : "");
}

class RoomGolden : public ::testing::TestWithParam<RoomView> {};

TEST_P(RoomGolden, MatchesTheGoldenImage) {
    const RoomView& view = GetParam();
    const auto out = std::filesystem::temp_directory_path() / ("tw-render-" + nameOf(view) + ".png");
    const std::string campaign =
        view.campaign ? " --campaign " + (sourceDir() / "tests/render/fixtures" / view.campaign).string() : "";
    const testing::RunResult run = testing::runBinaryLine(
        "render" + campaign + " --room " + std::string(view.room) + " --sprites " + view.sprites + " --turns " +
        std::to_string(view.turns) + (view.uncolourised ? " --uncolourised" : "") + " --ms " + std::to_string(view.ms) +
        " --out " + out.string());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const gfx::Image actual = gfx::readPng(out);
    EXPECT_EQ(actual.width, 256);
    EXPECT_EQ(actual.height, 192);
    EXPECT_EQ(matchGoldenImage(goldenDir() / (nameOf(view) + ".png"), actual), "");
}

std::vector<RoomView> roomViews() {
    std::vector<RoomView> views;
    for (const char* room : {"grimhold1tibbit", "jail1wendle", "moonbase1"}) {
        for (const char* sprites : {"Cubewright", "Quince", "Debug"}) {
            for (int turns = 0; turns < 4; ++turns) {
                views.push_back({room, sprites, turns});
            }
        }
    }
    // Mechanisms, monsters, scenery characters and a lamp, in a room with walls on two sides only.
    for (int turns = 0; turns < 4; ++turns) {
        views.push_back({"showcase", "Cubewright", turns, false, "showcase.json"});
    }
    // Blocks hanging over characters, a monster, charles, a spring and a lamp: shadows through their masks.
    for (int turns = 0; turns < 2; ++turns) {
        views.push_back({"shadows", "Cubewright", turns, false, "details.json"});
    }
    // A pickup's floating text most of the way up, its second line still rising.
    views.push_back({"shadows", "Cubewright", 0, false, "details.json", 900});
    // A floor of part blocks: its edge strips end where the floor does, not a whole tile on.
    for (int turns = 0; turns < 2; ++turns) {
        views.push_back({"band", "Cubewright", turns, false, "details.json"});
    }
    // A far wall with no wall at either side of the room's near corner is still drawn.
    views.push_back({"awayWall", "Cubewright", 0, false, "details.json"});
    // A mirror facing the viewer with a scenery character and a monster in front of it.
    views.push_back({"mirror", "Cubewright", 0, false, "details.json"});
    views.push_back({"grimhold1tibbit", "Cubewright", 0, true});
    views.push_back({"inkdeep1", "Cubewright", 1, true});
    // Floor-edge attribute clash over a floor, walls and blocks standing on the edges.
    views.push_back({"moonbase4", "Cubewright", 3, true});
    // A raised door seen from both sides: a floating threshold on the near side, legs on the far side, each in
    // the doorway where the run axis is reversed.
    views.push_back({"sandmere3", "Cubewright", 2});
    views.push_back({"sandmere3", "Cubewright", 3});
    // The free-standing wall's windows are clear, the others show screens.
    views.push_back({"moonbase4", "Cubewright", 2});
    return views;
}

INSTANTIATE_TEST_SUITE_P(StarterRooms, RoomGolden, ::testing::ValuesIn(roomViews()), [](const auto& info) {
    std::string name = nameOf(info.param);
    std::erase(name, '-');
    return name;
});

TEST(RenderCommand, UpscaleAndResolutionSetTheImageSize) {
    const auto out = std::filesystem::temp_directory_path() / "tw-render-size.png";
    const testing::RunResult run = testing::runBinaryLine(
        "render --room sandmere1 --resolution handheld --upscale 2 --ms 100 --out " + out.string());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const gfx::Image image = gfx::readPng(out);
    EXPECT_EQ(image.width, 512);
    EXPECT_EQ(image.height, 282);
}

TEST(RenderCommand, BadInputIsAnErrorNotACrash) {
    EXPECT_NE(testing::runBinaryLine("render --room nowhere --out /tmp/tw-nowhere.png").exitCode, 0);
    EXPECT_NE(testing::runBinaryLine("render --room grimhold1tibbit --resolution tiny --out /tmp/tw-tiny.png").exitCode,
              0);
    const testing::RunResult unknown = testing::runBinaryLine("draworder --room nowhere");
    EXPECT_NE(unknown.exitCode, 0);
    EXPECT_NE(unknown.err.find("unknown room \"nowhere\""), std::string::npos) << unknown.err;
}

std::vector<std::string> drawOrder(const std::string& arguments) {
    const testing::RunResult run = testing::runBinaryLine("draworder " + arguments);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::vector<std::string> ids;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        ids.push_back(line);
    }
    return ids;
}

std::size_t indexOf(const std::vector<std::string>& ids, const std::string& id) {
    return static_cast<std::size_t>(std::find(ids.begin(), ids.end(), id) - ids.begin());
}

TEST(DrawOrderCommand, BackToFrontWithTurnsAndNearWallsLeftOut) {
    const auto order = drawOrder("--room grimhold1tibbit");
    ASSERT_FALSE(order.empty());
    EXPECT_EQ(order.front(), "floor@111mivd");
    // Two stacked blocks beside each other: the one farther along x is drawn first with the default camera.
    EXPECT_LT(indexOf(order, "block@1ix8fg2"), order.size());
    // The towards and right walls are near walls: not sortable, not listed.
    EXPECT_EQ(indexOf(order, "wall@111mivd"), order.size());
    EXPECT_EQ(indexOf(order, "wall@111mivd~1"), order.size());
    EXPECT_LT(indexOf(order, "wall@113pnem"), order.size());
    // Half a turn: the far walls become the near ones.
    const auto turned = drawOrder("--room grimhold1tibbit --turns 2");
    EXPECT_LT(indexOf(turned, "wall@111mivd"), turned.size());
    EXPECT_EQ(indexOf(turned, "wall@113pnem"), turned.size());
    // Sound effects and other fixed items are never sorted.
    EXPECT_EQ(indexOf(order, "roomEntrySound"), order.size());
}

} // namespace
} // namespace tw::testing
