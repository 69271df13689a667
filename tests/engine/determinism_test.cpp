// The simulation's results pinned: every case of determinism/cases.json is played by the built binary's
// `simulate`, and the game state it ends in must hash to the value the table holds. A case that drifts fails
// under its own name with the hash it now gives.
#include "harness/run_binary.h"
#include "support/json_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

namespace tw {
namespace {

// Paths in the table are relative to this folder, which the tests run in (and list themselves in).
constexpr const char* tablePath = "determinism/cases.json";

struct DeterminismCase {
    std::string name;
    /// The `simulate` arguments, without the dump of the final state.
    std::vector<std::string> arguments;
    std::string hash;
};

void PrintTo(const DeterminismCase& c, std::ostream* out) {
    *out << c.name;
}

DeterminismCase caseFrom(const Json& row) {
    DeterminismCase c{row.at("name").get<std::string>(), {"simulate"}, row.at("hash").get<std::string>()};
    for (const char* option : {"campaign", "room", "as", "input", "route"}) {
        if (row.contains(option)) {
            c.arguments.push_back(std::string("--") + option);
            c.arguments.push_back(row.at(option).get<std::string>());
        }
    }
    for (const char* option : {"ms", "game-speed"}) {
        if (row.contains(option)) {
            c.arguments.push_back(std::string("--") + option);
            c.arguments.push_back(row.at(option).dump());
        }
    }
    return c;
}

std::vector<DeterminismCase> loadTable() {
    std::vector<DeterminismCase> cases;
    const Json table = parseJsonText(testing::readFile(tablePath));
    for (const Json& row : table.at("cases")) {
        cases.push_back(caseFrom(row));
    }
    return cases;
}

/// FNV-1a over the compact JSON of the state: members in the order the game writes them, numbers written back
/// exactly.
std::string stateHash(const Json& gameState) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const unsigned char c : gameState.dump()) {
        hash = (hash ^ c) * 1099511628211ull;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

class Determinism : public ::testing::TestWithParam<DeterminismCase> {};

TEST_P(Determinism, EndsInThePinnedGameState) {
    const DeterminismCase& c = GetParam();
    std::vector<std::string> arguments = c.arguments;
    const std::string dump = testing::temporaryPath(".json");
    arguments.insert(arguments.end(), {"--dump-game", dump});
    const testing::RunResult run = testing::runBinary(arguments);
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const std::string text = testing::readFile(dump);
    ASSERT_FALSE(text.empty()) << "no game state was written\n" << run.err;
    EXPECT_EQ(stateHash(parseJsonText(text)), c.hash)
        << "the case \"" << c.name << "\" of " << tablePath << " ended in another game state";
}

INSTANTIATE_TEST_SUITE_P(Cases, Determinism, ::testing::ValuesIn(loadTable()),
                         [](const ::testing::TestParamInfo<DeterminismCase>& info) { return info.param.name; });

} // namespace
} // namespace tw
