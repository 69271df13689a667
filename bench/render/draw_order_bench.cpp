// Draw-order speed: a busy 150-item room through render boxes, broad phase, z-edges and the sort, each frame.
// Target: under 0.5 ms per frame.
#include "render/draw_order/draw_order.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

namespace tw::render {
namespace {

// Builds one synthetic room of draw-order items and times how long DrawOrder takes to update it
// while part of the room moves. sortBusyRoom keeps a single item list and a single DrawOrder for a
// whole run, so each timed update follows on from the one before it. The two registered benchmarks
// share all of this and differ in the angle they pass.
OrderedItem item(std::string id, std::string type, Box box) {
    OrderedItem result;
    result.id = std::move(id);
    result.type = std::move(type);
    // Read from result.type because the type parameter has already been moved from.
    result.renderExtentsKey = result.type;
    result.box = box;
    return result;
}

// A 12 x 12 block room: floor, walls on all four sides, stacks of blocks, and movers wandering about.
std::vector<OrderedItem> busyRoom() {
    std::vector<OrderedItem> items;
    items.push_back(item("floor", "floor", {0, 0, -36, 192, 192, 36}));
    const struct {
        Xyz direction;
        Box box;
    } walls[] = {{{0, 1, 0}, {0, 192, 0, 192, 16, 36}},
                 {{1, 0, 0}, {192, 0, 0, 16, 192, 36}},
                 {{0, -1, 0}, {0, -16, 0, 192, 16, 36}},
                 {{-1, 0, 0}, {-16, 0, 0, 16, 192, 36}}};
    for (int w = 0; w < 4; ++w) {
        OrderedItem wall = item("wall" + std::to_string(w), "wall", walls[w].box);
        wall.direction = walls[w].direction;
        items.push_back(wall);
    }
    // The floor and four walls are already in the list, so this adds 115 blocks. For i = 13 the
    // block lands at x = (65 % 11) * 16 = 160, y = (91 % 12) * 16 = 112, z = 12.
    for (int i = 0; items.size() < 120; ++i) {
        const double x = (i * 5 % 11) * 16.0;
        const double y = (i * 7 % 12) * 16.0;
        const double z = (i % 3) * 12.0;
        items.push_back(item("block" + std::to_string(i), "block", {x, y, z, 16, 16, 12}));
    }
    OrderedItem text = item("floatingText", "floatingText", {90, 90, 30, 0, 0, 0});
    text.fixedZIndex = 1000;
    items.push_back(text);
    // Starts from 121 items, so 29 movers are added; the last, i = 28, stands at x = 176, y = 152.
    for (int i = 0; items.size() < 150; ++i) {
        items.push_back(item("mover" + std::to_string(i), "monster", {8.0 + i * 6, 12.0 + i * 5, 36, 12, 12, 24}));
    }
    return items;
}

void moveTheMovers(std::vector<OrderedItem>& items, int frame) {
    for (OrderedItem& item : items) {
        if (item.type == "monster") {
            // At most 0.7 per axis and frame; the y step below reads the x just changed here.
            item.box.x += std::sin(frame * 0.05 + item.box.y) * 0.7;
            item.box.y += std::cos(frame * 0.05 + item.box.x) * 0.7;
        }
    }
}

void sortBusyRoom(benchmark::State& state, Xy angle) {
    RenderExtents extents;
    DrawOrder drawOrder(&extents);
    std::vector<OrderedItem> items = busyRoom();
    // Done before the timed loop so that the first sort of a new list is not measured.
    drawOrder.update(items, angle, "bench");
    int frame = 0;
    for (auto _ : state) {
        moveTheMovers(items, ++frame);
        drawOrder.update(items, angle, "bench");
        benchmark::DoNotOptimize(drawOrder.order().data());
    }
    state.counters["items"] = static_cast<double>(items.size());
    state.counters["pairs"] = static_cast<double>(drawOrder.broadPhase().candidatePairs().size());
}

void BM_SortBusyRoom(benchmark::State& state) {
    sortBusyRoom(state, {1, 0});
}
void BM_SortBusyRoomMidTurn(benchmark::State& state) {
    sortBusyRoom(state, {std::cos(0.6), std::sin(0.6)});
}

BENCHMARK(BM_SortBusyRoom)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SortBusyRoomMidTurn)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tw::render
