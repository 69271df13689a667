// The map as `tibbitwendle render --menu map --room ID --explored ...` draws it, on two planets in the three themes,
// compared with golden images.
#include "golden_image.h"
#include "harness/run_binary.h"
#include "render/gfx/image.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace tw::testing {
namespace {

[[maybe_unused]] const bool graphicsBinaries = (runBinariesWithoutLeakDetection(), true);

struct MapCase {
    std::string name;
    const char* room;
    const char* explored;
    std::vector<std::string> look;
};

void PrintTo(const MapCase& c, std::ostream* out) {
    *out << c.name;
}

class MapGolden : public ::testing::TestWithParam<MapCase> {};

TEST_P(MapGolden, MatchesTheGoldenImage) {
    const MapCase& c = GetParam();
    const std::string out = temporaryPath(".png");
    std::vector<std::string> args{"render",   "--menu",    "map", "--room", c.room, "--explored",
                                  c.explored, "--upscale", "2",   "--out",  out};
    args.insert(args.end(), c.look.begin(), c.look.end());
    const RunResult run = runBinary(args);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto golden = std::filesystem::path(sourcePath("tests/map/golden")) / (c.name + ".png");
    EXPECT_EQ(matchGoldenImage(golden, gfx::readPng(out)), "");
}

std::vector<MapCase> cases() {
    struct Place {
        const char* name;
        const char* room;
        const char* explored;
    };
    // The start of the castle with two rooms behind it seen; the jail part-way along with the cells before it seen.
    const Place places[] = {{"grimhold", "grimhold1tibbit", "grimhold1tibbit,grimhold2"},
                            {"jail", "jail5", "jail1wendle,jail2,jail3,jail4,jail5"}};
    const std::pair<const char*, std::vector<std::string>> looks[] = {
        {"colourised", {"--sprites", "Cubewright"}},
        {"zx", {"--sprites", "Cubewright", "--uncolourised"}},
        {"quince", {"--sprites", "Quince"}}};
    std::vector<MapCase> all;
    for (const Place& place : places) {
        for (const auto& [lookName, options] : looks) {
            all.push_back({std::string(place.name) + "-" + lookName, place.room, place.explored, options});
        }
    }
    return all;
}

INSTANTIATE_TEST_SUITE_P(TwoPlanets, MapGolden, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<MapCase>& info) {
                             std::string name = info.param.name;
                             std::erase(name, '-');
                             return name;
                         });

} // namespace
} // namespace tw::testing
