// Every dialog as `tibbitwendle render --menu` draws it, and the pages other than the game's as `render --page`
// draws them, in the three themes and at the default and the "handheld" resolution, compared with golden images.
// The command's own code draws them here, one look's images in one process: starting the binary for each image
// cost more than drawing it.
#include "menu_golden.h"
#include "offscreen_gl.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace tw::testing {
namespace {

struct DialogCase {
    const char* name;
    /// Null for a page other than the game's, drawn with `--page`.
    const char* menuId;
    bool gameRunning = false;
    const char* param = nullptr;
    const char* page = nullptr;
};

struct Look {
    const char* name;
    const char* sprites;
    bool uncolourised = false;
};

void PrintTo(const Look& look, std::ostream* out) {
    *out << look.name;
}

const DialogCase dialogs[] = {
    {"mainMenu", "mainMenu"},
    {"mainMenuInGame", "mainMenu", true},
    {"whichGame", "whichGame"},
    {"options", "modernisationOptions"},
    {"optionsInGame", "modernisationOptions", true},
    {"sound", "sound"},
    {"display", "displayOptions"},
    {"emulatedResolution", "emulatedResolution"},
    {"controls", "controlOptions"},
    {"presets", "inputPreset"},
    {"hold", "hold", true},
    {"death", "death", true, R"({"dyingCharacterName":"tibbitWendle","tibbitLives":1,"wendleLives":3})"},
    {"deathAlone", "death", true, R"({"dyingCharacterName":"wendle","tibbitLives":2,"wendleLives":1})"},
    {"score", "score", true},
    {"crowns", "crowns", true},
    {"proclaimEmperor", "proclaimEmperor", true},
    {"quitGameConfirm", "quitGameConfirm", true},
    {"offerReincarnation", "offerReincarnation", true},
    {"reincarnatedRestart", "reincarnatedRestart", true},
    {"about", "about"},
    {"installGuide", "installGuide"},
    {"sureWantEditor", "sureWantEditor"},
    {"needRefresh", "needRefresh"},
    {"errorCaught", "errorCaught", false,
     R"([{"message":"Error caught in main loop tick","stack":"Error: Error caught in main loop tick\n  at tick"},{"message":"no such room","stack":"no such room\n  at enter"}])"},
    {"communityGames", "communityGames"},
    {"map", "map", true},
    {"scroll", "markdown/inline", true, R"({"markdown":"## A scroll\nThe **Emperor** was *here*."})"},
    {"unknown", "noSuchDialog"},
    {"editorPage", nullptr, false, nullptr, "/editor"},
    {"notFoundPage", nullptr, false, nullptr, "/nowhere"},
};

class DialogGolden : public ::testing::TestWithParam<Look> {
protected:
    static void SetUpTestSuite() { startOffscreenDrawing(); }
};

TEST_P(DialogGolden, EveryDialogMatchesItsGoldenImages) {
    const Look& look = GetParam();
    for (const DialogCase& dialog : dialogs) {
        for (const char* resolution : {"zxSpectrum", "handheld"}) {
            const std::string name = std::string(dialog.name) + "-" + look.name + "-" + resolution;
            cli::MenuRenderOptions options;
            options.menuId = dialog.menuId ? dialog.menuId : "";
            options.pagePath = dialog.page ? dialog.page : "";
            options.gameRunning = dialog.gameRunning;
            options.menuParam = dialog.param ? dialog.param : "";
            options.sprites = look.sprites;
            options.uncolourised = look.uncolourised;
            options.resolution = resolution;
            EXPECT_EQ(
                menuGoldenMismatch(options, std::filesystem::path(sourcePath("tests/menus/golden")) / (name + ".png")),
                "")
                << name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryDialog, DialogGolden,
                         ::testing::Values(Look{"colourised", "Cubewright"}, Look{"zx", "Cubewright", true},
                                           Look{"quince", "Quince"}),
                         [](const ::testing::TestParamInfo<Look>& info) { return std::string(info.param.name); });

} // namespace
} // namespace tw::testing
