// The map as `tibbitwendle render --menu map --room ID --explored ...` draws it, on two planets in the three themes,
// compared with golden images. The command's own code draws the six in this process: starting the binary for each
// image cost more than drawing it.
#include "menu_golden.h"
#include "offscreen_gl.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace tw::testing {
namespace {

TEST(MapGolden, TwoPlanetsInTheThreeThemesMatchTheirGoldenImages) {
    startOffscreenDrawing();
    struct Place {
        const char* name;
        const char* room;
        std::vector<std::string> explored;
    };
    // The start of the castle with two rooms behind it seen; the jail part-way along with the cells before it seen.
    const Place places[] = {{"grimhold", "grimhold1tibbit", {"grimhold1tibbit", "grimhold2"}},
                            {"jail", "jail5", {"jail1wendle", "jail2", "jail3", "jail4", "jail5"}}};
    struct Look {
        const char* name;
        const char* sprites;
        bool uncolourised;
    };
    const Look looks[] = {{"colourised", "Cubewright", false}, {"zx", "Cubewright", true}, {"quince", "Quince", false}};
    for (const Place& place : places) {
        for (const Look& look : looks) {
            const std::string name = std::string(place.name) + "-" + look.name;
            cli::MenuRenderOptions options;
            options.menuId = "map";
            options.roomId = place.room;
            options.explored = place.explored;
            options.upscale = 2;
            options.sprites = look.sprites;
            options.uncolourised = look.uncolourised;
            EXPECT_EQ(
                menuGoldenMismatch(options, std::filesystem::path(sourcePath("tests/map/golden")) / (name + ".png")),
                "")
                << name;
        }
    }
}

} // namespace
} // namespace tw::testing
