// How many times faster than real time the busiest rooms of the built-in campaign run headless, in whole
// frames of the main loop: every monster and moving platform awake, the lamps recast each sub-step, and the
// character shielded so that the room keeps running. The target is at least 1,000 times real time.
#include "bench_allocations.h"
#include "bench_running_room.h"
#include "campaign/campaign.h"
#include "campaign/campaign_text.h"
#include "engine/game_api.h"
#include "engine/input/input_state_tracker.h"
#include "support/asset_table.h"

#include <benchmark/benchmark.h>

#include <ctime>
#include <string>

namespace tw {
namespace {

/// The rooms with the most going on: a lamp and mirror with a monster behind the beam (penitentiary2), three
/// monsters around a raft (safari2), and belts, a sled, a timer and a lamp (moonbase4).
constexpr const char* busiestRooms[] = {"penitentiary2", "safari2", "moonbase4"};

constexpr double frameMs = 1000.0 / 60;

void starterRoomTimesRealTime(benchmark::State& state) {
    const std::string roomId = busiestRooms[state.range(0)];
    state.SetLabel(roomId);
    const auto campaign = loadCampaignText(loadAsset("campaign/original.col1.json"));
    InputStateTracker tracker;
    IgnoredGameEvents events;
    GameStartOptions start;
    start.levelSelectRoomId = roomId;
    const auto game = gameMain(campaign, &tracker, events, start);
    RoomState* room = game->currentRoom();
    bench::wakeMonsters(*room);
    const std::vector<Box> boxesBefore = bench::monsterBoxes(*room);
    const FrameSettings settings;
    for (int warm = 0; warm < 60; ++warm) {
        bench::shieldCharacters(*room);
        game->frame(frameMs, settings);
    }
    double gameMs = 0;
    long frames = 0;
    const long allocationsBefore = bench::heapAllocations();
    const std::clock_t cpuBefore = std::clock();
    for (auto _ : state) {
        bench::shieldCharacters(*room);
        gameMs += game->frame(frameMs, settings).frameDelta;
        ++frames;
    }
    const long allocationsDuring = bench::heapAllocations() - allocationsBefore;
    if (game->currentRoom() != room) {
        state.SkipWithError("the room stopped running");
        return;
    }
    const double cpuMs = 1000.0 * static_cast<double>(std::clock() - cpuBefore) / CLOCKS_PER_SEC;
    state.counters["timesRealTime"] = gameMs / cpuMs;
    state.counters["items"] = static_cast<double>(room->items.size());
    // A frame runs one or two sub-steps at 60 frames a second; none of them should allocate.
    state.counters["allocationsPerFrame"] = static_cast<double>(allocationsDuring) / static_cast<double>(frames);
    state.counters["monstersMoved"] = static_cast<double>(bench::countMoved(bench::monsterBoxes(*room), boxesBefore));
}
BENCHMARK(starterRoomTimesRealTime)->DenseRange(0, std::size(busiestRooms) - 1)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tw
