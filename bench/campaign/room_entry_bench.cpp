// Room entry speed: building a 100-item room from its definition.
#include "support/json_text.h"
#include "world_state/room_entry.h"

#include <benchmark/benchmark.h>

namespace tw {
namespace {

// Times entering one room that is written as JSON and parsed once beforehand. Small helpers write
// positions and items in the definition format, a builder assembles them into a room, and the
// benchmark enters that same parsed room over and over. Parsing stays outside the timed loop, so
// the figure covers entry alone.
Json at(double x, double y, double z = 0) {
    return {{"x", x}, {"y", y}, {"z", z}};
}

Json item(const char* type, Json position, Json config = Json::object()) {
    return {{"type", type}, {"position", std::move(position)}, {"config", std::move(config)}};
}

/// A 10 x 10 block room with walls, four doors and a crowd of blocks, monsters, pickups and mechanisms:
/// 100 definitions.
Json hundredItemRoom() {
    Json items = Json::object();
    items["floor"] =
        item("floor", at(0, 0), {{"floorType", "standable"}, {"scenery", "jail"}, {"times", {{"x", 10}, {"y", 10}}}});
    Json tiles = Json::array();
    for (int i = 0; i < 4; ++i) {
        tiles.push_back("plain");
    }
    int n = 0;
    for (const char* direction : {"away", "towards", "left", "right"}) {
        // The direction is a plain char pointer, so it is wrapped in a string to compare text and
        // not addresses.
        const bool alongX = std::string(direction) == "away" || std::string(direction) == "towards";
        const double fixed = std::string(direction) == "away" || std::string(direction) == "left" ? 10 : 0;
        // For "away" the walls start at (0, 10) and (6, 10) and the door at (4, 10): with four
        // tiles each, the walls leave 4 and 5 for the door.
        items["wallA" + std::to_string(n)] =
            item("wall", alongX ? at(0, fixed) : at(fixed, 0), {{"direction", direction}, {"tiles", tiles}});
        items["wallB" + std::to_string(n)] =
            item("wall", alongX ? at(6, fixed) : at(fixed, 6), {{"direction", direction}, {"tiles", tiles}});
        items["door" + std::to_string(n)] =
            item("door", alongX ? at(4, fixed) : at(fixed, 4), {{"direction", direction}, {"toRoom", "next"}});
        ++n;
    }
    const Json monster = {{"which", "dalek"}, {"movement", "patrol-randomly-xy4"}, {"activated", "on"}};
    // The floor and four sides make 13 entries, so i runs from 0 to 86 to add the other 87. The
    // bound counts distinct keys, so the ids must not repeat.
    for (int i = 0; items.size() < 100; ++i) {
        const double x = 1 + i % 8;
        // The grid has 64 cells, so i = 64 returns to (1, 1) and the last 23 items share cells
        // with the first 23.
        const double y = 1 + (i / 8) % 8;
        const std::string id = "i" + std::to_string(i);
        switch (i % 5) {
        case 0:
            items[id] = item("block", at(x, y), {{"style", "organic"}});
            break;
        case 1:
            items[id] = item("monster", at(x, y, 1), monster);
            break;
        case 2:
            items[id] = item("pickup", at(x, y, 1), {{"gives", "extra-life"}});
            break;
        case 3:
            items[id] = item("conveyor", at(x, y), {{"direction", "left"}});
            break;
        default:
            items[id] = item("spring", at(x, y, 1));
            break;
        }
    }
    return {{"id", "bench"}, {"planet", "jail"}, {"color", {{"hue", "white"}, {"shade", "basic"}}}, {"items", items}};
}

void BM_EnterHundredItemRoom(benchmark::State& state) {
    const RoomDefinition definition = parseRoomDefinition(hundredItemRoom());
    RoomEntryInputs inputs;
    inputs.room = &definition;
    for (auto _ : state) {
        benchmark::DoNotOptimize(enterRoom(inputs));
    }
    state.counters["definitions"] = static_cast<double>(definition.items.size());
}
BENCHMARK(BM_EnterHundredItemRoom)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tw
