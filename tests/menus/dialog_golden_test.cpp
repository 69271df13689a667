// Every dialog as `tibbitwendle render --menu` draws it, and the pages other than the game's as `render --page`
// draws them, in the three themes and at the default and the "handheld" resolution, compared with golden images.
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
    const char* options;
};

struct GoldenCase {
    DialogCase dialog;
    Look look;
    const char* resolution;
};

std::string nameOf(const GoldenCase& c) {
    return std::string(c.dialog.name) + "-" + c.look.name + "-" + c.resolution;
}

void PrintTo(const GoldenCase& c, std::ostream* out) {
    *out << nameOf(c);
}

class DialogGolden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(DialogGolden, MatchesTheGoldenImage) {
    const GoldenCase& c = GetParam();
    const std::string out = temporaryPath(".png");
    std::vector<std::string> args{"render", "--resolution", c.resolution, "--out", out};
    for (const auto& [option, value] : {std::pair{"--menu", c.dialog.menuId}, std::pair{"--page", c.dialog.page}}) {
        if (value) {
            args.insert(args.end(), {option, value});
        }
    }
    for (const char* option : {c.look.options}) {
        std::string words = option;
        for (std::size_t start = 0; start < words.size();) {
            const std::size_t end = std::min(words.find(' ', start), words.size());
            args.push_back(words.substr(start, end - start));
            start = end + 1;
        }
    }
    if (c.dialog.gameRunning) {
        args.push_back("--game-running");
    }
    if (c.dialog.param) {
        args.push_back("--menu-param");
        args.push_back(c.dialog.param);
    }
    const RunResult run = runBinary(args);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto golden = std::filesystem::path(sourcePath("tests/menus/golden")) / (nameOf(c) + ".png");
    EXPECT_EQ(matchGoldenImage(golden, gfx::readPng(out)), "");
}

std::vector<GoldenCase> cases() {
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
    const Look looks[] = {{"colourised", "--sprites Cubewright"},
                          {"zx", "--sprites Cubewright --uncolourised"},
                          {"quince", "--sprites Quince"}};
    std::vector<GoldenCase> all;
    for (const DialogCase& dialog : dialogs) {
        for (const Look& look : looks) {
            for (const char* resolution : {"zxSpectrum", "handheld"}) {
                all.push_back({dialog, look, resolution});
            }
        }
    }
    return all;
}

INSTANTIATE_TEST_SUITE_P(EveryDialog, DialogGolden, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<GoldenCase>& info) {
                             std::string name = nameOf(info.param);
                             std::erase(name, '-');
                             return name;
                         });

} // namespace
} // namespace tw::testing
