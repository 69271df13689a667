// Reading large JSON: an object of many keys and a room of many items must cost time in proportion to their size.
#include "campaign/campaign_text.h"
#include "support/json_text.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Builds JSON texts of growing size in memory and times how long reading them takes. One generator
// makes a flat object of numbers for the plain parser, the other a single room for the campaign
// expansion. Each text is made before its timed loop, and its key or item count is given as N,
// which the library needs to fit the times to a straight line.
std::string objectOfKeys(std::int64_t keys) {
    std::string text = "{";
    for (std::int64_t i = 0; i < keys; ++i) {
        text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i);
    }
    return text + "}";
}

std::string roomOfItems(std::int64_t items) {
    std::string text = R"({"rooms":{"a":{"id":"a","planet":"jail","color":{"hue":"white","shade":"basic"},"items":{)";
    for (std::int64_t i = 0; i < items; ++i) {
        text += (i ? ",\"b" : "\"b") + std::to_string(i) + R"(":{"type":"block","position":{"x":)" +
                std::to_string(i % 16) + R"(,"y":0,"z":0},"config":{"style":"organic"}})";
    }
    // The last item has closed itself, so these four braces end the items, room "a", the rooms and
    // the document.
    return text + "}}}}";
}

void BM_ParseObjectOfManyKeys(benchmark::State& state) {
    const std::string text = objectOfKeys(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(tw::parseJsonText(text));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ParseObjectOfManyKeys)->RangeMultiplier(4)->Range(1 << 10, 1 << 18)->Complexity(benchmark::oN);

void BM_ExpandRoomOfManyItems(benchmark::State& state) {
    const std::string text = roomOfItems(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(tw::expandCampaignText(text));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ExpandRoomOfManyItems)
    ->RangeMultiplier(4)
    ->Range(1 << 10, 1 << 17)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

} // namespace
