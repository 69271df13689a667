// The cost of recasting lamp beams every sub-step: the beams of a room with four two-level lamps bouncing
// off mirrors, alone and as a share of that room's whole sub-step.
#include "bench_allocations.h"
#include "bench_items.h"
#include "campaign/campaign.h"
#include "engine/game_api.h"
#include "engine/input/input_state_tracker.h"
#include "engine/mechanics/light_beams.h"
#include "engine/tick_room.h"

#include <benchmark/benchmark.h>

namespace tw {
namespace {

using bench::at;
using bench::itemOf;

/// A 14 x 14 floor ringed by blocks, four lamps along the towards edge and two columns of mirrors, so that
/// every lamp's beams turn twice before they stop.
std::shared_ptr<const Campaign> litCampaign() {
    Json items = Json::object();
    items["floor"] =
        itemOf("floor", at(0, 0), {{"floorType", "standable"}, {"scenery", "jail"}, {"times", {{"x", 14}, {"y", 14}}}});
    items["tibbit"] = itemOf("player", at(7, 1), {{"which", "tibbit"}});
    items["wendle"] = itemOf("player", at(8, 1), {{"which", "wendle"}});
    for (int i = 0; i < 14; ++i) {
        items["north" + std::to_string(i)] = itemOf("block", at(i, 13, 0), {{"style", "organic"}});
        items["east" + std::to_string(i)] = itemOf("block", at(13, i, 0), {{"style", "organic"}});
    }
    for (int lamp = 0; lamp < 4; ++lamp) {
        const double y = 2 + lamp * 3;
        items["lamp" + std::to_string(lamp)] = itemOf("lamp", at(0, y), {{"direction", "left"}, {"times", {{"z", 2}}}});
        items["m" + std::to_string(lamp)] = itemOf("mirror", at(4, y), {{"orientation", "awayLeft"}});
        items["n" + std::to_string(lamp)] = itemOf("mirror", at(4, y + 1), {{"orientation", "awayRight"}});
    }
    Json room = {
        {"id", "lit"}, {"planet", "jail"}, {"color", {{"hue", "white"}, {"shade", "basic"}}}, {"items", items}};
    return buildCampaign(Json{{"rooms", {{"lit", room}}}});
}

void recastBeamsOfFourLamps(benchmark::State& state) {
    bench::BenchGame lit(litCampaign());
    RoomState& room = *lit.game->currentRoom();
    std::vector<ItemInPlay*> lamps;
    for (const auto& item : room.items) {
        if (item->type == ItemType::lamp) {
            lamps.push_back(item.get());
        }
    }
    for (auto _ : state) {
        for (ItemInPlay* lamp : lamps) {
            castLampBeams(room, *lamp);
        }
    }
    std::size_t beams = 0;
    for (const auto& item : room.items) {
        beams += item->type == ItemType::lightBeam ? 1 : 0;
    }
    state.counters["beams"] = static_cast<double>(beams);
}
BENCHMARK(recastBeamsOfFourLamps)->Unit(benchmark::kMicrosecond);

void subStepOfALitRoom(benchmark::State& state) {
    bench::BenchGame lit(litCampaign());
    Simulation& sim = lit.game->simulation();
    for (int warm = 0; warm < 200; ++warm) {
        tickRoom(sim, 1000.0 / 110);
    }
    const long before = bench::heapAllocations();
    long steps = 0;
    for (auto _ : state) {
        tickRoom(sim, 1000.0 / 110);
        ++steps;
    }
    state.counters["items"] = static_cast<double>(lit.game->currentRoom()->items.size());
    state.counters["allocationsPerStep"] =
        static_cast<double>(bench::heapAllocations() - before) / static_cast<double>(steps);
}
BENCHMARK(subStepOfALitRoom)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tw
