// The binary played from an input script for a fixed number of frames, with the store and the game dumped at the
// end: the boot's choice, the script's keys reaching the store's bindings and the game, and determinism.
#include "harness/run_binary.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace tw::testing {
namespace {

// Plays the game binary through one helper, play, which waits for the run to finish and reads back
// the JSON it dumped. The assertions therefore see the state after the last frame, with the exit
// code and the error text, and nothing in between. Runs share no files: play makes new dump paths
// for each run and, unless the caller names one, a new data directory, so one run's saves can't
// reach another. Where a test needs the command line without a game, it calls runBinary directly.
class ScriptedPlayTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { runGameBinariesHeadless(); }

    // An empty game means that the binary wrote no game dump, which is how a test tells that no
    // game ran. A missing store dump has no such mark, so the tests check the exit code before
    // they look into store.
    struct Dumps {
        RunResult run;
        Json store;
        std::optional<Json> game;
    };

    /// 60 frames of 16 ms, muted, with the given extra arguments, storing in `dataDir` (a fresh one when
    /// empty); the store and game dumps read back.
    static Dumps play(std::vector<std::string> args, std::string dataDir = "") {
        const std::string storeFile = temporaryPath(".json");
        const std::string gameFile = temporaryPath(".json");
        if (dataDir.empty()) {
            dataDir = temporaryPath(".data");
        }
        // 60 frames of 16 ms make 960 ms, so a script's events must come before that to have any
        // effect on the dumps.
        std::vector<std::string> all{"--frames", "60",           "--frame-ms", "16",          "--mute", "--data-dir",
                                     dataDir,    "--dump-store", storeFile,    "--dump-game", gameFile};
        all.insert(all.end(), args.begin(), args.end());
        Dumps dumps;
        dumps.run = runBinary(all);
        // A run that stops early may leave no dump. Looking first lets play still return the exit
        // code and error text, which say more than a failed read would.
        if (std::filesystem::exists(storeFile)) {
            dumps.store = parseJsonText(readFile(storeFile));
        }
        if (std::filesystem::exists(gameFile)) {
            dumps.game = parseJsonText(readFile(gameFile));
        }
        return dumps;
    }

    static std::vector<std::string> originalCampaign() {
        return {"--param", "campaignName=original", "--param", "campaignAuthorUserId=@@original"};
    }

    // Keeps the order of the store's list. Comparing the result with a one-element vector
    // therefore also proves that no other menu is open.
    static std::vector<std::string> menuIds(const Json& store) {
        std::vector<std::string> ids;
        for (const auto& menu : store["gameMenus"]["openMenus"]) {
            ids.push_back(menu["menuId"]);
        }
        return ids;
    }
};

TEST_F(ScriptedPlayTest, WithNothingSavedAndNoCampaignNamedTheMainMenuShows) {
    const Dumps dumps = play({"--param", "cheats=1"});
    ASSERT_EQ(dumps.run.exitCode, 0) << dumps.run.err;
    EXPECT_FALSE(dumps.game) << "no game runs";
    ASSERT_EQ(menuIds(dumps.store), std::vector<std::string>{"mainMenu"});
    const Json& menu = dumps.store["gameMenus"]["openMenus"][0];
    EXPECT_EQ(menu["menuParam"], (Json{{"isClosable", false}}));
    EXPECT_EQ(dumps.store["gameInPlay"]["gameRunning"], false);
    EXPECT_EQ(dumps.store["debug"]["cheatsOn"], true);
    for (const char* slice : {"userSettings", "upscale", "assetsLoading", "releaseApi", "spritesheetOverride",
                              "gameInPlay", "savedGames", "gameMenus", "campaignsApi", "debug"}) {
        EXPECT_TRUE(dumps.store.contains(slice)) << slice;
    }
    EXPECT_EQ(dumps.store["upscale"]["upscale"]["gameEngineUpscale"], 3);
}

TEST_F(ScriptedPlayTest, TheScriptPlaysThroughTheSameBindingsAsTheKeyboardAndRepeatsExactly) {
    // Close the crowns screen of a new game, walk, then pause.
    const std::string script = temporaryPath(".json");
    // The left key is down from 100 to 600 ms, and the last tap at 800 ms leaves 160 ms, or ten
    // frames, for its menu to open before the dump.
    writeFile(script, R"([{"atMs": 16, "tap": ["menu_openOrExit"]},
                          {"atMs": 100, "down": ["left"]},
                          {"atMs": 600, "up": ["left"]},
                          {"atMs": 800, "tap": ["hold"]}])");
    std::vector<std::string> args = originalCampaign();
    args.insert(args.end(), {"--input", script});
    const Dumps first = play(args);
    ASSERT_EQ(first.run.exitCode, 0) << first.run.err;
    ASSERT_TRUE(first.game);
    // One check covers both taps: the menu from the start of the game is gone, and the later tap
    // has opened its own.
    EXPECT_EQ(menuIds(first.store), std::vector<std::string>{"hold"});
    const Json& progress = first.store["gameInPlay"]["gameInPlay"];
    EXPECT_EQ(progress["campaignLocator"],
              (Json{{"userId", "@@original"}, {"campaignName", "original"}, {"version", -1}}));
    EXPECT_EQ(progress["roomsExplored"].size(), 2U) << "both characters' starting rooms";
    // The taps are 784 ms apart, so the bound asks for just over half of that and doesn't depend
    // on the exact frame at which the game starts or stops.
    EXPECT_GT((*first.game)["gameTime"].get<double>(), 400) << "the game ran between the two taps";

    // The arguments are the same but play makes a new data directory, so the second run also
    // starts with nothing saved. Sharing the first run's directory would compare a new game with a
    // resumed one.
    const Dumps second = play(args);
    // The times at which saves were made are all no two runs share.
    EXPECT_EQ(withoutMembersNamed(second.store, "saveTime"), withoutMembersNamed(first.store, "saveTime"));
    EXPECT_EQ(second.game, first.game);
}

TEST_F(ScriptedPlayTest, ACampaignEmbeddedInTheParameterPlaysAndIsNeverSaved) {
    const RunResult packed = runBinary({"campaign", "pack", sourcePath("tests/engine/fixtures/two_rooms.json")});
    ASSERT_EQ(packed.exitCode, 0) << packed.err;
    std::string text = packed.out;
    // Drops the line end after the packed text, which would otherwise become part of the
    // parameter. For "abc\n" the last kept character is at 2 and the erase starts at 3; for blank
    // text npos + 1 wraps to 0 and everything goes.
    text.erase(text.find_last_not_of(" \n") + 1);
    const Dumps dumps = play({"--param", "campaignName=data:" + text});
    ASSERT_EQ(dumps.run.exitCode, 0) << dumps.run.err;
    ASSERT_TRUE(dumps.game);
    EXPECT_TRUE(menuIds(dumps.store).empty()) << "no crowns screen";
    EXPECT_EQ(dumps.store["gameInPlay"]["gameInPlay"]["campaignLocator"]["userId"], "editorUser");
    EXPECT_EQ(dumps.store["savedGames"]["saves"], Json::object()) << "not even on closing";
}

TEST_F(ScriptedPlayTest, AnUnknownLaunchParameterFailsWithOneLineNamingIt) {
    const RunResult run = runBinary({"--frames", "1", "--param", "cheat=1"});
    EXPECT_EQ(run.exitCode, 2);
    // Compares the whole error output, so an additional line fails the test too. Only the key is
    // reported, without its "=1".
    EXPECT_EQ(run.err, "tibbitwendle: unknown launch parameter: cheat\n");
}

} // namespace
} // namespace tw::testing
