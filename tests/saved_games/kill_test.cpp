// A child that saves on every frame is killed with SIGKILL at random moments; after each kill the store opens
// undamaged, every stored value parses, and the save is a whole record no older than the last one the child
// saw on disk, which a game restores from.
#include "app/saved_games/persisted_slices.h"
#include "app/storage/storage.h"
#include "campaign/campaign.h"
#include "harness/run_binary.h"
#include "storage_dir.h"
#include "world_state/game_state_json.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <sstream>
#include <thread>

namespace tw::app {
namespace {

using testing::ScratchDirectory;

/// The save times of the child's complete "flushed" lines, in order.
std::vector<std::int64_t> flushedTimes(const std::string& output) {
    std::vector<std::int64_t> times;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (!lines.eof() && line.starts_with("flushed ")) {
            times.push_back(std::stoll(line.substr(8)));
        }
    }
    return times;
}

/// Waits until the child has put its first save on disk in this run.
bool waitForFirstFlush(const std::filesystem::path& out) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        if (!flushedTimes(testing::readFile(out)).empty()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

TEST(KilledWhileSaving, EverySaveIsWholeAndNoneThatReachedTheDiskIsLost) {
    ScratchDirectory dir;
    const std::string campaignFile = testing::sourcePath("tests/engine/fixtures/two_rooms.json");
    const auto campaign = buildCampaign(parseJsonText(testing::readFile(campaignFile)));
    const std::string script = testing::sourcePath("tests/engine/fixtures/walk_away.json");
    const auto out = dir.path() / "child.out";
    const auto data = dir.path() / "data";

    std::mt19937 random(20270101);
    std::uniform_int_distribution<int> delayMs(0, 60);
    std::int64_t lastOnDisk = 0;
    for (int kill = 0; kill < 50; ++kill) {
        const pid_t child = testing::spawnProgram(SAVE_WRITER_CHILD, {data.string(), campaignFile, script}, out);
        ASSERT_TRUE(waitForFirstFlush(out)) << "kill " << kill << ": the child never saved";
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "kill " << kill << ": the child ended by itself";
        const auto flushed = flushedTimes(testing::readFile(out));
        lastOnDisk = std::max(lastOnDisk, flushed.back());

        std::ostringstream warnings;
        auto storage = openStorage(data, warnings);
        EXPECT_EQ(warnings.str(), "") << "kill " << kill;
        for (PersistedSlice slice : persistedSlices) {
            if (const auto stored = storage->get(persistedSliceInfo(slice).key)) {
                EXPECT_NO_THROW(decodeStoredSlice(slice, *stored)) << "kill " << kill << " " << *stored;
            }
        }
        const Json savedGames = decodeStoredSlice(PersistedSlice::savedGames, *storage->get(savedGamesKey));
        ASSERT_EQ(savedGames["saves"].size(), 1u) << "kill " << kill;
        const Json& record = savedGames["saves"].begin().value();
        EXPECT_GE(record["saveTime"].get<std::int64_t>(), lastOnDisk) << "kill " << kill;
        GameState restored;
        EXPECT_NO_THROW(readGameStateJson(restored, record["gameState"], *campaign)) << "kill " << kill;
        EXPECT_NE(restored.roomOf(CharacterName::tibbit), nullptr) << "kill " << kill;
    }
}

} // namespace
} // namespace tw::app
