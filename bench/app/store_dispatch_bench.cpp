// What the store costs a frame: a dispatch while large saves are held, and the settings the frame reads.
#include "app/store/actions.h"
#include "app/store/selectors.h"
#include "app/store/store_listeners.h"

#include <benchmark/benchmark.h>

namespace tw::store {
namespace {

/// A save about the size of the busiest rooms' records: many items with nested state.
Json largeSave() {
    Json items = Json::object();
    for (int i = 0; i < 400; ++i) {
        items["item" + std::to_string(i)] =
            Json{{"state", {{"box", {{"x", i}, {"y", i}, {"z", 0}, {"xd", 16}, {"yd", 16}, {"zd", 12}}}}},
                 {"config", {{"style", "organic"}}}};
    }
    return Json{{"saveTime", 1}, {"gameState", {{"characterRooms", {{"tibbit", {{"items", items}}}}}}}};
}

void BM_DispatchWithSavesHeld(benchmark::State& state) {
    auto store = createStore(StoreEnvironment{});
    for (int i = 0; i < 5; ++i) {
        store->dispatch(actions::saveGameRecorded(largeSave(), {"user" + std::to_string(i), "campaign", -1}));
    }
    store->dispatch(actions::closeAllMenus());
    for (auto _ : state) {
        store->dispatch(actions::holdPressed(actions::Hold::toggle));
        benchmark::DoNotOptimize(store->getState().gameMenus.openMenus.size());
    }
}
BENCHMARK(BM_DispatchWithSavesHeld);

void BM_FrameSettingsRead(benchmark::State& state) {
    auto store = createStore(StoreEnvironment{});
    store->dispatch(actions::setGameSpeed(1.5));
    for (auto _ : state) {
        const RootState& root = store->getState();
        benchmark::DoNotOptimize(selectUserSetting(root, "gameSpeed"));
        benchmark::DoNotOptimize(selectGamePaused(root));
        benchmark::DoNotOptimize(selectDeathMenuOnTop(root));
    }
}
BENCHMARK(BM_FrameSettingsRead);

} // namespace
} // namespace tw::store
