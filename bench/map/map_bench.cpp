// What the map costs a frame while it shows (it is drawn anew every frame, twice when the dialog layer redraws after
// input): walking the built-in campaign from the start and laying out every cell's shapes, every room explored.
// Target: well inside a 16 ms frame; 6.4 ms a drawing in the sanitised -O0 test build, the slowest there is.
#include "app/map/map_picture.h"
#include "campaign/campaign_text.h"
#include "engine/game_api.h"
#include "engine/input/input_state_tracker.h"
#include "support/asset_table.h"

#include <benchmark/benchmark.h>

namespace tw::map {
namespace {

void mapPicture(benchmark::State& state) {
    const auto campaign = loadCampaignText(loadAsset("campaign/original.col1.json"));
    InputStateTracker tracker;
    IgnoredGameEvents events;
    const auto game = gameMain(campaign, &tracker, events, {});
    MapInputs inputs;
    inputs.campaign = campaign.get();
    inputs.gameState = &game->gameState();
    for (const RoomDefinition& room : campaign->rooms) {
        inputs.roomsExplored.insert(room.id);
    }
    std::size_t shapes = 0;
    for (auto _ : state) {
        const MapPicture picture = drawMap(inputs, 768, Xy{100, 100});
        shapes = picture.shapes.size();
        benchmark::DoNotOptimize(shapes);
    }
    state.counters["shapes"] = static_cast<double>(shapes);
}
BENCHMARK(mapPicture)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tw::map
