// Mechanisms through the headless `simulate` command: a switch, walked into, reverses a conveyor under the
// other character.
#include "harness/run_binary.h"
#include "support/json_text.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace tw {
namespace {

std::string fixture(const std::string& name) {
    return testing::sourcePath("tests/engine/fixtures/" + name);
}

/// The command's output, or a failure naming its errors.
std::string simulate(const std::string& arguments) {
    const testing::RunResult run = testing::runBinaryLine("simulate " + arguments);
    if (run.exitCode != 0) {
        throw std::runtime_error("simulate failed: " + run.err);
    }
    return run.out;
}

TEST(SimulateMechanisms, WalkingIntoASwitchReversesTheBeltUnderWendle) {
    const Json state = parseJsonText(simulate("--campaign " + fixture("switch_reverses_belt.json") +
                                              " --ms 3000 --game-speed 1 --input " + fixture("walk_away.json")));
    const Json& items = state["characterRooms"]["tibbit"]["items"];
    EXPECT_EQ(items["lever"]["state"]["setting"], "left");
    EXPECT_EQ(items["belt"]["state"]["direction"], (Json{{"x", 0}, {"y", 1}, {"z", 0}}));
    // Carried towards at 0.025 units/ms until the switch flipped, then away for the rest of the 3 s.
    const double flippedAt = items["belt"]["state"]["switchedAtRoomTime"].get<double>();
    EXPECT_GT(flippedAt, 500);
    const double wendleY = items["wendle"]["state"]["box"]["y"].get<double>();
    EXPECT_NEAR(wendleY, 66 - 0.025 * flippedAt + 0.025 * (3000 - flippedAt), 1);
    EXPECT_EQ(items["wendle"]["state"]["standingOnItemId"], "belt");
}

} // namespace
} // namespace tw
