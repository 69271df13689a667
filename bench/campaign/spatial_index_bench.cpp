// Spatial index speed for a busy room: building it, moving items and querying neighbourhoods of 200 items.
#include "world_state/hashes.h"
#include "world_state/item_state_fields.h"
#include "world_state/spatial_index.h"

#include <benchmark/benchmark.h>

namespace tw {
namespace {

// Fills a room with a fixed scatter of items and times an index over it in five ways: building it,
// moving items within it, and three kinds of lookup. The items own their memory and the index is
// given raw pointers to them, so each benchmark keeps the items alive for as long as its index.
// Except in the build benchmark, the index is made before the timed loop.
constexpr int itemCount = 200;

/// 200 block-sized items scattered over a 16 x 16 block room (plus four long walls), always the same.
std::vector<std::unique_ptr<ItemInPlay>> busyRoom() {
    std::vector<std::unique_ptr<ItemInPlay>> items;
    for (int i = 0; i < itemCount - 4; ++i) {
        const double x = std::floor(numberHash(i + 0.25) * 240);
        const double y = std::floor(numberHash(i + 0.75) * 240);
        items.push_back(newItemInPlay("i" + std::to_string(i), ItemType::block, {x, y, 0, 16, 16, 12}));
    }
    // The walls stand just outside the 0 to 256 floor and must stay last: the update benchmark
    // leaves out the final four items.
    items.push_back(newItemInPlay("w1", ItemType::wall, {0, -16, 0, 256, 16, 9999}));
    items.push_back(newItemInPlay("w2", ItemType::wall, {0, 256, 0, 256, 16, 9999}));
    items.push_back(newItemInPlay("w3", ItemType::wall, {-16, 0, 0, 16, 256, 9999}));
    items.push_back(newItemInPlay("w4", ItemType::wall, {256, 0, 0, 16, 256, 9999}));
    return items;
}

std::vector<ItemInPlay*> pointers(const std::vector<std::unique_ptr<ItemInPlay>>& items) {
    std::vector<ItemInPlay*> raw;
    for (const auto& item : items) {
        raw.push_back(item.get());
    }
    return raw;
}

void BM_SpatialIndexBuild200(benchmark::State& state) {
    const auto items = busyRoom();
    const auto raw = pointers(items);
    for (auto _ : state) {
        SpatialIndex index(raw);
        benchmark::DoNotOptimize(index);
    }
}
BENCHMARK(BM_SpatialIndexBuild200);

void BM_SpatialIndexUpdate(benchmark::State& state) {
    const auto items = busyRoom();
    SpatialIndex index(pointers(items));
    int step = 0;
    for (auto _ : state) {
        // Each pass covers the 196 blocks, and passes alternate in direction: step 0 moves the
        // first block by 0.5 and step 196 moves it back, so nothing drifts however long the run.
        ItemInPlay& item = *items[static_cast<std::size_t>(step % (itemCount - 4))];
        // A walking step, sometimes across a cell boundary.
        item.state.box.x += (step / (itemCount - 4)) % 2 ? -0.5 : 0.5;
        // The box has to change first, as this call is given only the item and no new position.
        index.updateItemSpatialIndex(item);
        ++step;
    }
}
BENCHMARK(BM_SpatialIndexUpdate);

void BM_SpatialIndexNeighbourhoodQuery(benchmark::State& state) {
    const auto items = busyRoom();
    SpatialIndex index(pointers(items));
    int step = 0;
    for (auto _ : state) {
        // 7 and 13 share no factor with 240, so the probe visits 240 different places before
        // repeating; step 40 gives (40, 40).
        const double x = (step * 7) % 240;
        const double y = (step * 13) % 240;
        benchmark::DoNotOptimize(index.getCuboidNeighbourhood({x, y, 0, 12, 12, 12}));
        ++step;
    }
}
BENCHMARK(BM_SpatialIndexNeighbourhoodQuery);

void BM_SpatialIndexCollisionsOf(benchmark::State& state) {
    const auto items = busyRoom();
    SpatialIndex index(pointers(items));
    int step = 0;
    for (auto _ : state) {
        const double x = (step * 7) % 240;
        const double y = (step * 13) % 240;
        benchmark::DoNotOptimize(collisionsOf(index, Box{x, y, 0, 12, 12, 12}));
        ++step;
    }
}
BENCHMARK(BM_SpatialIndexCollisionsOf);

void BM_SpatialIndexAnyCollision(benchmark::State& state) {
    const auto items = busyRoom();
    SpatialIndex index(pointers(items));
    int step = 0;
    for (auto _ : state) {
        const double x = (step * 7) % 240;
        const double y = (step * 13) % 240;
        // The blocks end at height 12 and the probe starts at 20, while x and y keep it between
        // the walls, so it overlaps nothing and no hit can cut the search short.
        benchmark::DoNotOptimize(anyCollision(index, Box{x, y, 20, 12, 12, 12}));
        ++step;
    }
}
BENCHMARK(BM_SpatialIndexAnyCollision);

} // namespace
} // namespace tw
