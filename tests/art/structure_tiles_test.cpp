// The floor and wall tiles of the built sheets: floors join their neighbours without a seam, and Quince draws
// its own patterns rather than Cubewright's recoloured.
#include "render/sprites/sprite_assets.h"
#include "support/asset_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tw::sprites {
namespace {

struct Sheet {
    FrameTable table;
    RgbaImage image;
    std::uint32_t replaceLight = 0;
    std::uint32_t replaceDark = 0;
};

std::uint32_t hexColour(const Json& value) {
    return std::stoul(value.get<std::string>().substr(1), nullptr, 16);
}

Sheet loadSheet(const std::string& option) {
    Sheet sheet{loadFrameTable(option), decodeImage(loadAsset(sheetImageAsset(sheetNameFor(option))))};
    sheet.replaceLight = hexColour(sheet.table.meta.at("palette").at("replaceLight"));
    sheet.replaceDark = hexColour(sheet.table.meta.at("palette").at("replaceDark"));
    return sheet;
}

std::uint32_t pixel(const Sheet& sheet, const Frame& frame, int x, int y) {
    const auto* p = sheet.image.at(frame.x + x, frame.y + y);
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

bool isPlanetFloor(const std::string& id) {
    return id.ends_with(".floor") && !id.starts_with("generic.");
}

bool isWallTile(const std::string& id) {
    return id.find(".wall.") != std::string::npos && !id.starts_with("moonbase.wall.screen.") &&
           !id.starts_with("shadow") && (id.ends_with(".d0") || id.ends_with(".d2"));
}

std::vector<std::string> structureIds(const Sheet& sheet) {
    std::vector<std::string> ids;
    for (const auto& [id, frame] : sheet.table.frames) {
        if (isPlanetFloor(id) || isWallTile(id)) {
            ids.push_back(id);
        }
    }
    return ids;
}

class StructureTiles : public testing::TestWithParam<std::string> {};

// Floor tiles are 32 x 16 and laid half a tile apart both ways, so each tile's corners lie over its diagonal
// neighbours: where two tiles overlap they must show the same pixels.
TEST_P(StructureTiles, FloorsAgreeWithTheirDiagonalNeighbours) {
    Sheet sheet = loadSheet(GetParam());
    int floors = 0;
    for (const auto& [id, frame] : sheet.table.frames) {
        if (!isPlanetFloor(id)) {
            continue;
        }
        ++floors;
        ASSERT_EQ(frame.w, 32) << id;
        ASSERT_EQ(frame.h, 16) << id;
        int seams = 0;
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 16; ++x) {
                seams += pixel(sheet, frame, x, y) != pixel(sheet, frame, x + 16, y + 8);
                seams += pixel(sheet, frame, x + 16, y) != pixel(sheet, frame, x, y + 8);
            }
        }
        EXPECT_EQ(seams, 0) << id;
    }
    EXPECT_EQ(floors, 11);
}

INSTANTIATE_TEST_SUITE_P(Options, StructureTiles, testing::Values("Cubewright", "Quince"));

// A recolour keeps every boundary between colours where it was; Quince's own drawing moves many of them (the
// dimmed tiles' dither keeps some in both).
TEST(StructureTiles, QuinceDrawsItsOwnPatterns) {
    Sheet cubewright = loadSheet("Cubewright");
    Sheet quince = loadSheet("Quince");
    for (const auto& id : structureIds(quince)) {
        const Frame& a = cubewright.table.frames.at(id);
        const Frame& b = quince.table.frames.at(id);
        ASSERT_EQ(a.w, b.w) << id;
        ASSERT_EQ(a.h, b.h) << id;
        int moved = 0;
        int boundaries = 0;
        for (int y = 0; y + 1 < a.h; ++y) {
            for (int x = 0; x + 1 < a.w; ++x) {
                for (auto [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}}) {
                    bool edgeA = pixel(cubewright, a, x, y) != pixel(cubewright, a, x + dx, y + dy);
                    bool edgeB = pixel(quince, b, x, y) != pixel(quince, b, x + dx, y + dy);
                    boundaries += edgeA || edgeB;
                    moved += edgeA != edgeB;
                }
            }
        }
        ASSERT_GT(boundaries, 0) << id;
        EXPECT_GT(moved * 100 / boundaries, 20) << id;
    }
}

} // namespace
} // namespace tw::sprites
