// `tibbitwendle render --all-rooms`: a PNG per room, the same as `render --room` draws, and a contact sheet per
// planet whose cells are those rooms at half size over their ids.
#include "harness/run_binary.h"
#include "render/gfx/image.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace tw::testing {
namespace {

// The render command opens a GL context in the binary.
[[maybe_unused]] const bool graphicsBinaries = (runBinariesWithoutLeakDetection(), true);

Json room(const std::string& id, const std::string& planet, double blockX) {
    const Json floor = {{"type", "floor"},
                        {"position", {{"x", 0}, {"y", 0}, {"z", 0}}},
                        {"config", {{"floorType", "standable"}, {"scenery", planet}, {"times", {{"x", 4}, {"y", 4}}}}}};
    const Json block = {
        {"type", "block"}, {"position", {{"x", blockX}, {"y", 1}, {"z", 0}}}, {"config", {{"style", "organic"}}}};
    return {{"id", id},
            {"planet", planet},
            {"color", {{"hue", "white"}, {"shade", "basic"}}},
            {"items", {{"floor", floor}, {"block", block}}}};
}

/// Jail's two rooms, grimhold's one, and a room whose id would write outside the folder.
std::string campaignFile() {
    Json rooms;
    rooms["jail1"] = room("jail1", "jail", 0);
    rooms["jail2"] = room("jail2", "jail", 2);
    rooms["grimhold1"] = room("grimhold1", "grimhold", 1);
    rooms["../escape"] = room("../escape", "jail", 1);
    const std::string file = temporaryPath(".json");
    writeFile(file, Json{{"rooms", rooms}}.dump());
    return file;
}

bool hasWhitePixel(const gfx::Image& image, int left, int top, int width, int height) {
    for (int y = top; y < top + height; ++y) {
        for (int x = left; x < left + width; ++x) {
            if (image.rgba(x, y) == 0xffffffff) {
                return true;
            }
        }
    }
    return false;
}

TEST(RenderAllRooms, WritesEachRoomAndALabelledSheetPerPlanet) {
    const std::string campaign = campaignFile();
    const auto dir = std::filesystem::path(temporaryPath("-rooms"));
    const RunResult run = runBinary({"render", "--all-rooms", "--campaign", campaign, "--out", dir.string()});
    // The room that cannot be a file name is reported, and the others are still drawn.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("room \"../escape\" of planet \"jail\" is not drawn"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(dir.parent_path() / "escape.png"));

    const RunResult single =
        runBinary({"render", "--campaign", campaign, "--room", "jail2", "--out", (dir / "single.png").string()});
    ASSERT_EQ(single.exitCode, 0) << single.err;
    const gfx::Image jail2 = gfx::readPng(dir / "jail2.png");
    EXPECT_EQ(jail2, gfx::readPng(dir / "single.png"));
    for (const char* file : {"jail1.png", "grimhold1.png", "grimhold.png"}) {
        EXPECT_TRUE(std::filesystem::exists(dir / file)) << file;
    }

    // Cells of 128 x 96 thumbnails over an 8-pixel label, 4 pixels apart and from the edges, side by side.
    const gfx::Image sheet = gfx::readPng(dir / "jail.png");
    ASSERT_EQ(sheet.width, 4 + 2 * (128 + 4));
    ASSERT_EQ(sheet.height, 4 + 96 + 1 + 8 + 4);
    const int left = 4 + 128 + 4;
    for (int y = 0; y < 96; y += 7) {
        for (int x = 0; x < 128; x += 5) {
            for (int channel = 0; channel < 4; ++channel) {
                const int sum = jail2.at(2 * x, 2 * y)[channel] + jail2.at(2 * x + 1, 2 * y)[channel] +
                                jail2.at(2 * x, 2 * y + 1)[channel] + jail2.at(2 * x + 1, 2 * y + 1)[channel];
                ASSERT_EQ(sheet.at(left + x, 4 + y)[channel], (sum + 2) / 4) << x << "," << y;
            }
        }
    }
    EXPECT_TRUE(hasWhitePixel(sheet, left, 4 + 96 + 1, 5 * 8, 8)) << "no label under jail2";
    EXPECT_FALSE(hasWhitePixel(sheet, left + 5 * 8, 4 + 96 + 1, 128 - 5 * 8, 8)) << "the label is longer than jail2";
}

TEST(RenderAllRooms, NeedsARoomOrAllRooms) {
    const RunResult neither = runBinary({"render", "--out", temporaryPath(".png")});
    EXPECT_NE(neither.exitCode, 0);
    EXPECT_NE(neither.err.find("render needs --room ID, --all-rooms, --menu MENU_ID or --page PATH"), std::string::npos)
        << neither.err;
    EXPECT_NE(runBinary({"render", "--all-rooms", "--room", "jail2", "--out", temporaryPath("-x")}).exitCode, 0);
}

} // namespace
} // namespace tw::testing
