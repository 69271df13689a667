// The headless `simulate` and `room enter` commands, run as the built binary on small fixture campaigns.
#include "support/json_text.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace tw {
namespace {

struct BinaryRun {
    int exitCode = 0;
    std::string output;
};

/// Tests run in this folder; TW_SOURCE_DIR, when set, names the repository root.
std::string fixture(const std::string& name) {
    const char* root = std::getenv("TW_SOURCE_DIR");
    return (root ? std::string(root) + "/tests/engine/" : std::string()) + "fixtures/" + name;
}

BinaryRun runBinary(const std::string& arguments) {
    const char* binary = std::getenv("TW_BINARY");
    if (!binary) {
        throw std::runtime_error("TW_BINARY is not set");
    }
    const std::string command = std::string(binary) + " " + arguments + " 2>&1";
    BinaryRun run;
    FILE* pipe = popen(command.c_str(), "r");
    std::array<char, 4096> buffer{};
    std::size_t read = 0;
    while ((read = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        run.output.append(buffer.data(), read);
    }
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::vector<Json> readTrace(const std::string& path) {
    std::ifstream in(path);
    std::vector<Json> lines;
    std::string line;
    while (std::getline(in, line)) {
        lines.push_back(parseJsonText(line));
    }
    return lines;
}

const Json& tibbitBox(const Json& gameState) {
    return gameState["characterRooms"]["tibbit"]["items"]["tibbit"]["state"]["box"];
}

TEST(Simulate, ScriptedWalkAndJumpWithATrace) {
    const std::string trace = testing::TempDir() + "engine_walk_trace.jsonl";
    const BinaryRun run =
        runBinary("simulate --campaign " + fixture("two_rooms.json") + " --ms 3000 --game-speed 1 --input " +
                  fixture("walk_away_then_jump.json") + " --trace " + trace + " --trace-items floor");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const Json state = parseJsonText(run.output);
    EXPECT_EQ(state["currentCharacterName"], "tibbit");
    EXPECT_DOUBLE_EQ(state["gameTime"].get<double>(), 3000);
    // 500 ms walking away from y 17: 0.03 px/ms once up to speed, after 200 ms of acceleration.
    const double y = tibbitBox(state)["y"].get<double>();
    EXPECT_GT(y, 17 + 0.03 * 300 + 2);
    EXPECT_LT(y, 17 + 0.03 * 500 + 1);
    EXPECT_EQ(tibbitBox(state)["z"], 0);

    const std::vector<Json> frames = readTrace(trace);
    // 187 frames of 16 ms and a last one of 8.
    ASSERT_EQ(frames.size(), 188u);
    EXPECT_EQ(frames[0]["events"][0], (Json{{"type", "gameInPlay/roomExplored"}, {"payload", "start"}}));
    EXPECT_EQ(frames[0]["items"]["floor"]["action"], nullptr);
    EXPECT_EQ(frames[10]["items"]["tibbit"]["action"], "moving");
    double peak = 0;
    for (const Json& frame : frames) {
        peak = std::max(peak, frame["items"]["tibbit"]["box"]["z"].get<double>());
    }
    EXPECT_GT(peak, 30);
    EXPECT_EQ(frames.back()["items"]["tibbit"]["standingOnItemId"], "floor");
}

TEST(Simulate, TheSameScriptGivesTheSameGameState) {
    const std::string arguments =
        "simulate --campaign " + fixture("two_rooms.json") + " --ms 800 --input " + fixture("walk_away_then_jump.json");
    const BinaryRun first = runBinary(arguments);
    const BinaryRun second = runBinary(arguments);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_EQ(first.output, second.output);
}

TEST(Simulate, MonstersAndPlatformsMoveTheSameWayOnEveryRun) {
    const std::string arguments =
        "simulate --campaign " + fixture("monsters.json") + " --ms 6000 --input " + fixture("walk_away_then_jump.json");
    const BinaryRun first = runBinary(arguments);
    const BinaryRun second = runBinary(arguments);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_EQ(first.output, second.output);
    const Json state = parseJsonText(first.output);
    const Json& items = state["characterRooms"]["tibbit"]["items"];
    // The pacer walks the 8-block room from wall to wall along x, so it has turned at least once.
    EXPECT_EQ(items["pacer"]["state"]["durationOfTouch"].is_number(), true);
    EXPECT_NE(items["patroller"]["state"]["box"],
              (Json{{"x", 82}, {"y", 50}, {"z", 0}, {"xd", 12}, {"yd", 12}, {"zd", 12}}));
    EXPECT_EQ(items["platform"]["state"]["durationOfTouch"].is_number(), true);
}

TEST(Simulate, LevelSelectAndPlayingAsWendle) {
    const BinaryRun run =
        runBinary("simulate --campaign " + fixture("two_rooms.json") + " --as wendle --room other --ms 2000");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const Json state = parseJsonText(run.output);
    EXPECT_EQ(state["currentCharacterName"], "wendle");
    const Json& wendle = state["characterRooms"]["wendle"];
    EXPECT_EQ(wendle["id"], "other");
    EXPECT_EQ(wendle["items"]["wendle"]["state"]["box"]["z"], 0);
    EXPECT_EQ(state["characterRooms"]["tibbit"]["id"], "start");
}

TEST(Simulate, LevelSelectOfTheStartRoomInTheBuiltInCampaignIsNoRoomChange) {
    const BinaryRun run = runBinary("simulate --room grimhold1tibbit --ms 200");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(parseJsonText(run.output)["characterRooms"]["tibbit"]["id"], "grimhold1tibbit");
}

TEST(Simulate, ADoorwayChangesRoomAndTheTraceShowsTheSave) {
    const std::string trace = testing::TempDir() + "engine_door_trace.jsonl";
    const BinaryRun run = runBinary("simulate --campaign " + fixture("door_rooms.json") + " --ms 3000 --input " +
                                    fixture("walk_away.json") + " --trace " + trace);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const Json state = parseJsonText(run.output);
    EXPECT_EQ(state["characterRooms"]["tibbit"]["id"], "b");
    EXPECT_EQ(tibbitBox(state)["x"], 57);

    std::vector<Json> changeFrames;
    for (const Json& frame : readTrace(trace)) {
        for (const Json& event : frame["events"]) {
            if (event["type"] == "gameInPlay/characterRoomChange") {
                changeFrames.push_back(frame);
            }
        }
    }
    ASSERT_EQ(changeFrames.size(), 1u);
    const Json& frame = changeFrames[0];
    EXPECT_EQ(frame["room"], "b");
    EXPECT_EQ(frame["events"], (Json{{{"type", "gameInPlay/roomExplored"}, {"payload", "b"}},
                                     {{"type", "gameInPlay/characterRoomChange"},
                                      {"payload", {{"characterName", "tibbit"}, {"roomId", "b"}}}},
                                     {{"type", "save"}}}));
}

TEST(Simulate, BadInputFailsWithAClearError) {
    struct Case {
        std::string arguments;
        std::string message;
    };
    const std::vector<Case> cases{
        {"--room nowhere --ms 10", "unknown room \"nowhere\""},
        {"--input " + fixture("two_rooms.json") + " --ms 10", "could not read input script"},
        {"--input /no/such/script.json --ms 10", "could not read input script"},
    };
    for (const Case& c : cases) {
        const BinaryRun run = runBinary("simulate --campaign " + fixture("two_rooms.json") + " " + c.arguments);
        EXPECT_NE(run.exitCode, 0) << c.arguments;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
}

TEST(RoomEnter, PrintsTheItemsInRoomOrder) {
    const BinaryRun run = runBinary("room enter --campaign " + fixture("two_rooms.json") + " --room start --new-game");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const Json room = parseJsonText(run.output);
    EXPECT_EQ(room["id"], "start");
    std::vector<std::string> ids;
    for (const Json& item : room["items"]) {
        ids.push_back(item["id"].get<std::string>());
    }
    EXPECT_EQ(ids,
              (std::vector<std::string>{"floor", "tibbit", "wallAway", "wendle", "roomEntrySound", "outOfBounds"}));
    EXPECT_EQ(room["items"][1]["box"], (Json{{"x", 17}, {"y", 17}, {"z", 0}, {"xd", 12}, {"yd", 12}, {"zd", 12}}));
    EXPECT_EQ(room["items"][1]["jsonItemId"], "tibbit");
}

} // namespace
} // namespace tw
