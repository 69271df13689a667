// Small rooms for the mechanism tests: an 8 x 8 floor, tibbit (and wendle when asked) and the items given.
#pragma once

#include "engine_fixture.h"

#include <string_view>

namespace tw::test {

inline Json player(std::string_view which, Json position) {
    return item("player", std::move(position), {{"which", which}});
}

/// tibbit at block (1, 1) and wendle at (6, 1) unless `extra` places them, on an 8 x 8 floor.
inline std::shared_ptr<const Campaign> mechanismRoom(Json extra) {
    Json items = {{"floor", floorItem(8, 8)},
                  {"tibbit", player("tibbit", at(1, 1, 0))},
                  {"wendle", player("wendle", at(6, 1, 0))}};
    for (auto& [id, value] : extra.items()) {
        items[id] = value;
    }
    return campaignOf({room("start", items)});
}

inline GameStartOptions asWendle() {
    GameStartOptions options;
    options.playAsWendle = true;
    return options;
}

inline void placeAt(TestGame& game, ItemInPlay& item, const Xyz& corner) {
    item.state.box.x = corner.x;
    item.state.box.y = corner.y;
    item.state.box.z = corner.z;
    game.room().spatialIndex.updateItemSpatialIndex(item);
}

} // namespace tw::test
