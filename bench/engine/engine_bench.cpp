// Speed of the simulation core: one sub-step of a busy room and of a room of monsters, entering a 100-item room,
// and a check that the steady state of the tick allocates nothing (a counting allocator around operator new).
#include "bench_allocations.h"
#include "bench_items.h"
#include "bench_running_room.h"
#include "campaign/campaign.h"
#include "engine/game_api.h"
#include "engine/input/input_state_tracker.h"
#include "engine/tick_room.h"
#include "world_state/room_entry.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long> allocations{0};

} // namespace

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace tw {

long bench::heapAllocations() {
    return allocations.load();
}

namespace {

using bench::at;

/// A 14 x 14 floor with blocks on every other cell of its far part, two rows of crates and both characters.
std::shared_ptr<const Campaign> busyCampaign(int blocks, int movers) {
    Json items = Json::object();
    items["floor"] = {{"type", "floor"},
                      {"position", at(0, 0, 0)},
                      {"config", {{"floorType", "standable"}, {"scenery", "jail"}, {"times", {{"x", 14}, {"y", 14}}}}}};
    items["tibbit"] = {{"type", "player"}, {"position", at(0, 0, 0)}, {"config", {{"which", "tibbit"}}}};
    items["wendle"] = {{"type", "player"}, {"position", at(2, 0, 0)}, {"config", {{"which", "wendle"}}}};
    int made = 0;
    for (int i = 0; made < blocks; ++i) {
        const int x = (i * 2) % 14;
        const int y = 4 + ((i * 2) / 14) % 10;
        const int z = i / 35;
        items["b" + std::to_string(i)] = {
            {"type", "block"}, {"position", at(x, y, z)}, {"config", {{"style", "artificial"}}}};
        ++made;
    }
    for (int i = 0; i < movers; ++i) {
        items["crate" + std::to_string(i)] = {
            {"type", "pushableBlock"}, {"position", at(4 + i % 6, 1 + i / 6 % 2, 0)}, {"config", Json::object()}};
    }
    Json room = {
        {"id", "busy"}, {"planet", "jail"}, {"color", {{"hue", "white"}, {"shade", "basic"}}}, {"items", items}};
    return buildCampaign(Json{{"rooms", {{"busy", room}}}});
}

struct BusyGame : bench::BenchGame {
    BusyGame() : BenchGame(busyCampaign(150, 12)) {}

    /// The crates slide at a set speed, turning round every 400 sub-steps so they stay on the floor. (Not as a
    /// moving floor: the conveyor behaviour zeroes that for whatever stands on an ordinary floor.)
    void slideCrates(double speed) {
        for (const auto& item : game->currentRoom()->items) {
            if (item->type == ItemType::pushableBlock) {
                item->state.vels.set(VelocityKind::sliding, {speed, 0, 0});
            }
        }
    }
};

void subStepOfABusyRoom(benchmark::State& state) {
    BusyGame busy;
    Simulation& sim = busy.game->simulation();
    for (int warm = 0; warm < 200; ++warm) {
        tickRoom(sim, 1000.0 / 110);
    }
    state.counters["items"] = static_cast<double>(busy.game->currentRoom()->items.size());
    long steps = 0;
    double speed = 0.02;
    busy.slideCrates(speed);
    const auto slidingStep = [&] {
        tickRoom(sim, 1000.0 / 110);
        if (++steps % 400 == 0) {
            speed = -speed;
            busy.slideCrates(speed);
        }
    };
    // One round trip of the crates before counting: the scratch buffers and id sets grow to their working
    // sizes there, and the steady state after it should allocate nothing.
    while (steps < 800) {
        slidingStep();
    }
    const long before = allocations.load();
    const long stepsBefore = steps;
    for (auto _ : state) {
        slidingStep();
    }
    state.counters["allocationsPerStep"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(steps - stepsBefore);
}
BENCHMARK(subStepOfABusyRoom)->Unit(benchmark::kMicrosecond);

/// A walled 14 x 14 floor with tibbit and a monster of every movement rule on each of three rows.
std::shared_ptr<const Campaign> monsterCampaign() {
    static constexpr const char* movements[] = {"patrol-randomly-diagonal",
                                                "patrol-randomly-xy8",
                                                "patrol-randomly-xy4",
                                                "patrol-randomly-xy4-and-reverse",
                                                "towards-tripped-on-axis-xy4",
                                                "towards-on-shortest-axis-xy4",
                                                "towards-analogue",
                                                "turn-to-player",
                                                "back-forth",
                                                "clockwise",
                                                "anticlockwise"};
    Json items = Json::object();
    items["floor"] = {{"type", "floor"},
                      {"position", at(0, 0, 0)},
                      {"config", {{"floorType", "standable"}, {"scenery", "jail"}, {"times", {{"x", 14}, {"y", 14}}}}}};
    const Json tiles = Json::array({"plain", "plain", "plain", "plain", "plain", "plain", "plain", "plain", "plain",
                                    "plain", "plain", "plain", "plain", "plain"});
    const auto wall = [&](const char* direction, Json position) {
        return Json{{"type", "wall"},
                    {"position", std::move(position)},
                    {"config", {{"direction", direction}, {"tiles", tiles}}}};
    };
    items["wallAway"] = wall("away", at(0, 14, 0));
    items["wallLeft"] = wall("left", at(14, 0, 0));
    items["wallTowards"] = wall("towards", at(0, 0, 0));
    items["wallRight"] = wall("right", at(0, 0, 0));
    items["tibbit"] = {{"type", "player"}, {"position", at(0, 0, 0)}, {"config", {{"which", "tibbit"}}}};
    for (int row = 0; row < 3; ++row) {
        for (int i = 0; i < 11; ++i) {
            items["m" + std::to_string(row) + "_" + std::to_string(i)] = {
                {"type", "monster"},
                {"position", at(1 + i, 4 + row * 3, 0)},
                {"config", {{"which", "dalek"}, {"movement", movements[i]}, {"activated", "on"}}}};
        }
    }
    Json room = {
        {"id", "monsters"}, {"planet", "jail"}, {"color", {{"hue", "white"}, {"shade", "basic"}}}, {"items", items}};
    return buildCampaign(Json{{"rooms", {{"monsters", room}}}});
}

/// Tibbit is shielded before every sub-step, so the monsters that reach it push past instead of ending the game.
void subStepOfARoomOfMonsters(benchmark::State& state) {
    const auto campaign = monsterCampaign();
    InputStateTracker tracker;
    IgnoredGameEvents events;
    const auto game = gameMain(campaign, &tracker, events, {});
    Simulation& sim = game->simulation();
    const auto shieldedStep = [&] {
        bench::shieldCharacters(*game->currentRoom());
        tickRoom(sim, 1000.0 / 110);
    };
    for (int warm = 0; warm < 200; ++warm) {
        shieldedStep();
    }
    RoomState* room = game->currentRoom();
    state.counters["items"] = static_cast<double>(room->items.size());
    const std::vector<Box> boxesBefore = bench::monsterBoxes(*room);
    const long before = allocations.load();
    long steps = 0;
    for (auto _ : state) {
        shieldedStep();
        ++steps;
    }
    if (game->currentRoom() != room) {
        state.SkipWithError("the room of monsters stopped running");
        return;
    }
    state.counters["allocationsPerStep"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(steps);
    state.counters["monstersMoved"] = static_cast<double>(bench::countMoved(bench::monsterBoxes(*room), boxesBefore));
}
BENCHMARK(subStepOfARoomOfMonsters)->Unit(benchmark::kMicrosecond);

void enterA100ItemRoom(benchmark::State& state) {
    const auto campaign = busyCampaign(90, 8);
    GameProgress progress;
    RoomEntryInputs inputs;
    inputs.room = campaign->findRoom("busy");
    inputs.progress = &progress;
    inputs.isNewGame = true;
    for (auto _ : state) {
        auto room = enterRoom(inputs);
        benchmark::DoNotOptimize(room);
    }
    state.counters["items"] = static_cast<double>(enterRoom(inputs)->items.size());
}
BENCHMARK(enterA100ItemRoom)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tw

BENCHMARK_MAIN();
