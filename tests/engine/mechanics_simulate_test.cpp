// Mechanisms through the headless `simulate` command: a switch, walked into, reverses a conveyor under the
// other character.
#include "support/json_text.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace tw {
namespace {

std::string fixture(const std::string& name) {
    const char* root = std::getenv("TW_SOURCE_DIR");
    return (root ? std::string(root) + "/tests/engine/" : std::string()) + "fixtures/" + name;
}

/// The command's output, or a failure naming its exit code.
std::string simulate(const std::string& arguments) {
    const char* binary = std::getenv("TW_BINARY");
    if (!binary) {
        throw std::runtime_error("TW_BINARY is not set");
    }
    FILE* pipe = popen((std::string(binary) + " simulate " + arguments + " 2>&1").c_str(), "r");
    std::string output;
    std::array<char, 4096> buffer{};
    std::size_t read = 0;
    while ((read = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        output.append(buffer.data(), read);
    }
    const int status = pclose(pipe);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error("simulate failed: " + output);
    }
    return output;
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
