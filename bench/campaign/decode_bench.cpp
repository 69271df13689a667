// Decoding a full-size columnar campaign (276 rooms, about 4,000 items) into typed rooms.
#include "campaign/campaign.h"
#include "campaign/columnar_campaign.h"

#include <benchmark/benchmark.h>

namespace tw {
namespace {

/// A campaign the size of the full game: 276 rooms of walls, doors, a floor and assorted items.
std::string fullSizeColumnarText() {
    const char* planets[] = {"grimhold", "jail", "sandmere", "inkdeep", "penitentiary", "safari", "moonbase", "market"};
    Json rooms = Json::object();
    // The suffix r keeps the ids distinct while the eight planet names repeat: room 0 is grimhold0
    // and room 8 is grimhold8. Each pass adds 5 walls, a floor, 2 doors and 6 blocks, so 276 rooms
    // of 14 come to 3,864 items.
    for (int r = 0; r < 276; ++r) {
        const std::string id = std::string(planets[r % 8]) + std::to_string(r);
        Json items = Json::array();
        for (int w = 0; w < 5; ++w) {
            items.push_back({{"type", "wall"},
                             {"position", {{"x", w}, {"y", 8}, {"z", 0}}},
                             {"config", {{"direction", "away"}, {"tiles", {"plain"}}}}});
        }
        items.push_back(
            {{"type", "floor"},
             {"position", {{"x", 0}, {"y", 0}, {"z", 0}}},
             {"config", {{"floorType", "standable"}, {"scenery", planets[r % 8]}, {"times", {{"x", 8}, {"y", 8}}}}}});
        for (int d = 0; d < 2; ++d) {
            // Both doors lead back to their own room, so no door names a room the campaign lacks.
            items.push_back({{"type", "door"},
                             {"position", {{"x", 3}, {"y", d * 8}, {"z", 0}}},
                             {"config", {{"direction", d == 0 ? "towards" : "away"}, {"toRoom", id}}}});
        }
        for (int b = 0; b < 6; ++b) {
            items.push_back({{"type", b % 2 == 0 ? "block" : "deadlyBlock"},
                             {"position", {{"x", b}, {"y", 2}, {"z", 0}}},
                             {"config", {{"style", b % 2 == 0 ? "organic" : "volcano"}}}});
        }
        rooms[id] = {{"id", id},
                     {"planet", planets[r % 8]},
                     {"color", {{"hue", "white"}, {"shade", "basic"}}},
                     {"items", std::move(items)}};
    }
    // Going through the encoder ties the text to the current columnar layout, with no stored
    // sample to keep in step.
    return encodeColumnarCampaign(Json{{"rooms", std::move(rooms)}}).dump();
}

void decodeFullCampaign(benchmark::State& state) {
    const std::string text = fullSizeColumnarText();
    size_t items = 0;
    for (auto _ : state) {
        // Parsing, expanding and building are all timed, and so is the count below; the text is
        // made once, before the loop.
        const auto campaign = buildCampaign(decodeColumnarCampaign(parseJsonText(text)));
        // Starts again on each pass, so the counter reports one campaign's items and not the sum
        // over the iterations.
        items = 0;
        for (const auto& room : campaign->rooms) {
            items += room.items.size();
        }
        benchmark::DoNotOptimize(campaign.get());
    }
    state.counters["items"] = static_cast<double>(items);
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(decodeFullCampaign)->Unit(benchmark::kMillisecond);

void expandOnly(benchmark::State& state) {
    // Parsed before the loop, so only the expansion is timed. The gap to decodeFullCampaign is
    // then mostly parsing and building.
    const Json columnar = parseJsonText(fullSizeColumnarText());
    for (auto _ : state) {
        benchmark::DoNotOptimize(decodeColumnarCampaign(columnar));
    }
}
BENCHMARK(expandOnly)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tw

// Defines main for the whole executable, so no other source linked with this one may define it
// too.
BENCHMARK_MAIN();
