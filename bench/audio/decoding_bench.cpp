// Start-up decoding: the whole gameplay group decoded in parallel against the slowest single decode.
#include "audio/opus_decode.h"
#include "audio/sample_cache.h"
#include "opus_tone.h"
#include "support/asset_table.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <string>

namespace tw::audio {
namespace {

/// The gameplay samples: the built assets when this build has them, else stand-ins of 0.2 to 2 seconds.
const std::map<std::string, std::string>& gameplayFiles() {
    static const std::map<std::string, std::string> files = [] {
        std::map<std::string, std::string> out;
        int index = 0;
        for (std::string_view id : soundsInGroup(LoadGroup::requiredForGameplay)) {
            const std::string address = soundAddress(id);
            if (hasAsset(address)) {
                out[address] = loadAsset(address);
            } else {
                const double seconds = 0.2 + 1.8 * (index % 10) / 9.0;
                out[address] = testing::encodeOpus(testing::sineTone(220.0 + 10 * index, seconds, 0.5f, 1), 1);
            }
            ++index;
        }
        return out;
    }();
    return files;
}

double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

/// Counters: "slowestSingleMs" (the longest one decode), "sumOfSinglesMs" (all of them one by one), "groupMs"
/// (the whole group through the cache's workers) and "overBudgetMs" (how far the group load exceeds the slowest single
/// decode plus 50 ms; 0 or less is good).
void BM_LoadGameplayGroup(benchmark::State& state) {
    const auto& files = gameplayFiles();
    double slowest = 0;
    double sum = 0;
    for (const auto& [address, bytes] : files) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(decodeOpus(bytes));
        const double ms = millisecondsSince(start);
        slowest = std::max(slowest, ms);
        sum += ms;
    }
    double group = 0;
    int loads = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        SampleCache cache([&files](const std::string& address) { return files.at(address); });
        cache.loadSoundGroup(LoadGroup::requiredForGameplay).wait();
        group += millisecondsSince(start);
        ++loads;
    }
    state.counters["slowestSingleMs"] = slowest;
    state.counters["sumOfSinglesMs"] = sum;
    state.counters["groupMs"] = group / loads;
    state.counters["overBudgetMs"] = group / loads - (slowest + 50);
    state.counters["workers"] = DecodePool::defaultWorkerCount();
    state.counters["builtAssets"] = hasAsset(soundAddress("activate")) ? 1 : 0;
}
BENCHMARK(BM_LoadGameplayGroup)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
} // namespace tw::audio
