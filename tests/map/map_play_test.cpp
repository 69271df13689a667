// The map in play, through the real program from a script of input actions: opened with the map key, the swop key
// still switches the character under it, and the map key closes it again.
#include "harness/run_binary.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace tw::testing {
namespace {

struct Played {
    RunResult run;
    Json store;
    Json game;
};

Json readJson(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return Json::parse(text.str(), nullptr, false);
}

/// Starts the built-in game from the main menu (three presses of jump), then plays `steps`.
Played play(const Json& steps, int frames) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    runBinariesWithoutLeakDetection();
    Json script = Json::array(
        {{{"atMs", 200}, {"tap", {"jump"}}}, {{"atMs", 400}, {"tap", {"jump"}}}, {{"atMs", 600}, {"tap", {"jump"}}}});
    for (const Json& step : steps) {
        script.push_back(step);
    }
    const std::string input = temporaryPath(".json");
    writeFile(input, script.dump());
    const std::string store = temporaryPath(".json");
    const std::string game = temporaryPath(".json");
    Played played;
    played.run = runBinary({"--mute", "--data-dir", temporaryPath(""), "--input", input, "--frames",
                            std::to_string(frames), "--frame-ms", "16", "--dump-store", store, "--dump-game", game});
    played.store = readJson(store);
    played.game = readJson(game);
    return played;
}

TEST(MapInPlay, TheSwopKeySwitchesTheCharacterUnderTheMap) {
    const Played played =
        play(Json::array({{{"atMs", 900}, {"tap", {"map"}}}, {{"atMs", 1100}, {"tap", {"swop"}}}}), 80);
    ASSERT_EQ(played.run.exitCode, 0) << played.run.err;
    const Json& menus = played.store.at("gameMenus").at("openMenus");
    ASSERT_EQ(menus.size(), 1u) << menus.dump();
    EXPECT_EQ(menus[0].at("menuId"), "map");
    EXPECT_EQ(played.game.at("currentCharacterName"), "wendle");
}

TEST(MapInPlay, TheMapKeyClosesTheMapAndTheCharacterStaysWithoutASwop) {
    const Played played =
        play(Json::array({{{"atMs", 900}, {"tap", {"map"}}}, {{"atMs", 1100}, {"tap", {"map"}}}}), 80);
    ASSERT_EQ(played.run.exitCode, 0) << played.run.err;
    EXPECT_TRUE(played.store.at("gameMenus").at("openMenus").empty());
    EXPECT_EQ(played.game.at("currentCharacterName"), "tibbit");
}

} // namespace
} // namespace tw::testing
