// Shorthands for the item definitions the engine benchmarks build their rooms from, and the game they run.
#pragma once

#include "engine/game_api.h"
#include "engine/input/input_state_tracker.h"
#include "support/json_text.h"

#include <memory>

namespace tw::bench {

inline Json at(double x, double y, double z = 0) {
    return {{"x", x}, {"y", y}, {"z", z}};
}

inline Json itemOf(const char* type, Json position, Json config) {
    return {{"type", type}, {"position", std::move(position)}, {"config", std::move(config)}};
}

/// A game of one campaign with no input and no one listening, as the benchmarks run it.
struct BenchGame {
    explicit BenchGame(std::shared_ptr<const Campaign> played)
        : campaign(std::move(played)), game(gameMain(campaign, &tracker, events, {})) {}
    std::shared_ptr<const Campaign> campaign;
    InputStateTracker tracker;
    IgnoredGameEvents events;
    std::unique_ptr<GameApi> game;
};

} // namespace tw::bench
