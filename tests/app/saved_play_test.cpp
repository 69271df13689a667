// Saved games through the real binary: a run that walks into another room and swops, ended by its last frame,
// by SIGINT or SIGTERM, or killed outright once its event saves are on disk; the next run resumes that game
// paused under "hold", in the same state.
#include "app/saved_games/persisted_slices.h"
#include "app/storage/storage.h"
#include "harness/run_binary.h"
#include "storage_dir.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <thread>

namespace tw::testing {
namespace {

const std::vector<std::string> builtInCampaign{
    "--param", "campaignName=original", "--param", "campaignAuthorUserId=@@original", "--mute", "--frame-ms", "16"};

Json readJson(const std::string& path) {
    return parseJsonText(readFile(path));
}

class SavedPlayTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { runGameBinariesHeadless(); }

    std::vector<std::string> args(std::vector<std::string> more) const {
        std::vector<std::string> all{"--data-dir", dir.path().string()};
        all.insert(all.end(), builtInCampaign.begin(), builtInCampaign.end());
        all.insert(all.end(), more.begin(), more.end());
        return all;
    }

    /// The one save in the stored `savedGames` slice, as another process reads it now; null when none.
    Json storedSave() const {
        std::ostringstream warnings;
        const auto storage = app::openStorage(dir.path(), warnings);
        const auto stored = storage->get(app::savedGamesKey);
        if (!stored) {
            return nullptr;
        }
        const Json members = app::decodeStoredSlice(app::PersistedSlice::savedGames, *stored);
        return members.contains("saves") && !members["saves"].empty() ? members["saves"].begin().value() : nullptr;
    }

    /// A second run of two frames: the store it ends with and the game state it restored.
    std::pair<Json, Json> resume() const {
        const std::string store = temporaryPath(".json");
        const std::string game = temporaryPath(".json");
        const RunResult run = runBinary(args({"--frames", "2", "--dump-store", store, "--dump-game", game}));
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return {readJson(store), readJson(game)};
    }

    void expectResumedPausedUnderHold(const Json& savedGameState) const {
        const auto [store, game] = resume();
        // The dialog layer may have focused the dialog's item: only which dialogs are open matters here.
        ASSERT_EQ(store["gameMenus"]["openMenus"].size(), 1U);
        EXPECT_EQ(store["gameMenus"]["openMenus"][0]["menuId"], "hold");
        EXPECT_EQ(store["gameInPlay"]["gameRunning"], true);
        EXPECT_EQ(game, savedGameState) << "the game restored is the game saved";
    }

    ScratchDirectory dir;
    const std::string script = sourcePath("tests/app/fixtures/walk_left_then_swop.json");
};

TEST_F(SavedPlayTest, TheEndOfTheFramesSavesAndTheNextRunResumesUnderHold) {
    const std::string game = temporaryPath(".json");
    const RunResult run = runBinary(args({"--frames", "300", "--input", script, "--dump-game", game}));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Json played = readJson(game);
    EXPECT_EQ(played["characterRooms"]["tibbit"]["id"], "grimhold15") << "walked out of the guest chamber";
    EXPECT_EQ(played["currentCharacterName"], "wendle");
    const Json save = storedSave();
    ASSERT_FALSE(save.is_null());
    EXPECT_EQ(save["gameState"], played) << "saved as the last frame left it";
    EXPECT_EQ(save["gameInPlay"]["roomsExplored"]["grimhold15"], true);
    expectResumedPausedUnderHold(played);
}

bool waitUntil(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
        if (condition()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

/// The exit status, or 128 + the signal that ended it.
int waitForExit(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST_F(SavedPlayTest, EventSavesReachTheDiskWithoutTheClosePath) {
    struct Case {
        const char* script;
        /// What the event's save shows once it is on disk.
        std::function<bool(const Json& gameState)> saved;
        const char* room;
    };
    const Case cases[] = {
        // A room change saves, then the swop saves.
        {"walk_left_then_swop.json", [](const Json& state) { return state["currentCharacterName"] == "wendle"; },
         "grimhold15"},
        {"walk_to_the_hooter.json",
         [](const Json& state) { return state["pickupsCollected"].contains("grimhold1tibbit"); }, "grimhold1tibbit"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(dir.path());
        const pid_t game =
            spawnProgram(std::getenv("TW_BINARY"),
                         args({"--frames", "100000", "--input", sourcePath("tests/app/fixtures/") + c.script}));
        // The save is on disk while the game still runs; the kill leaves no chance to save again.
        const bool saved = waitUntil([&] {
            const Json save = storedSave();
            return !save.is_null() && c.saved(save["gameState"]);
        });
        kill(game, SIGKILL);
        EXPECT_EQ(waitForExit(game), 128 + SIGKILL);
        ASSERT_TRUE(saved) << c.script;
        const Json save = storedSave();
        EXPECT_EQ(save["gameState"]["characterRooms"]["tibbit"]["id"], c.room) << c.script;
        expectResumedPausedUnderHold(save["gameState"]);
    }
}

TEST_F(SavedPlayTest, InterruptAndTerminateSaveTheRunningGameBeforeExiting) {
    for (const int signal : {SIGINT, SIGTERM}) {
        std::filesystem::remove_all(dir.path());
        const pid_t game = spawnProgram(std::getenv("TW_BINARY"), args({"--frames", "100000"}));
        // Standing in the first room saves nothing by itself: only closing does.
        std::this_thread::sleep_for(std::chrono::seconds(3));
        EXPECT_TRUE(storedSave().is_null()) << signal;
        kill(game, signal);
        EXPECT_EQ(waitForExit(game), 0) << signal;
        const Json save = storedSave();
        ASSERT_FALSE(save.is_null()) << signal;
        EXPECT_EQ(save["gameState"]["characterRooms"]["tibbit"]["id"], "grimhold1tibbit") << signal;
        expectResumedPausedUnderHold(save["gameState"]);
    }
}

TEST_F(SavedPlayTest, ADataDirectoryThatCannotBeWrittenPlaysOnAndSaysSoOnce) {
    writeFile((dir.path() / "file").string(), "not a directory");
    std::vector<std::string> arguments{
        "--data-dir", (dir.path() / "file" / "data").string(), "--frames", "30", "--input", script};
    arguments.insert(arguments.end(), builtInCampaign.begin(), builtInCampaign.end());
    const RunResult run = runBinary(arguments);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::size_t said = 0;
    for (std::size_t at = run.err.find("nothing will be saved"); at != std::string::npos;
         at = run.err.find("nothing will be saved", at + 1)) {
        ++said;
    }
    EXPECT_EQ(said, 1u) << run.err;
}

} // namespace
} // namespace tw::testing
