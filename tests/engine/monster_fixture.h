// Rooms with monsters for the monster tests: a 10 × 10 floor, tibbit, and whatever each test adds.
#pragma once

#include "engine_fixture.h"

#include <string_view>

namespace tw::test {

inline Json player(std::string_view which, Json position) {
    return item("player", std::move(position), {{"which", which}});
}

inline Json monster(std::string_view which, std::string_view movement, std::string_view activated, Json position,
                    Json extra = Json::object()) {
    Json config = {{"which", which}, {"movement", movement}, {"activated", activated}};
    config.update(extra);
    return item("monster", std::move(position), std::move(config));
}

inline Json block(Json position) {
    return item("block", std::move(position), {{"style", "organic"}});
}

inline Json wall(std::string_view direction, Json position) {
    return item("wall", std::move(position),
                {{"direction", direction},
                 {"tiles", Json::array({"plain", "plain", "plain", "plain", "plain", "plain", "plain", "plain", "plain",
                                        "plain"})}});
}

/// A 10 × 10 room walled on all four sides, with tibbit at block (1, 1) unless `extra` places the characters.
inline std::shared_ptr<const Campaign> monsterRoom(Json extra) {
    Json items = {{"floor", floorItem(10, 10)},
                  {"wallAway", wall("away", at(0, 10))},
                  {"wallTowards", wall("towards", at(0, 0))},
                  {"wallLeft", wall("left", at(10, 0))},
                  {"wallRight", wall("right", at(0, 0))}};
    if (!extra.contains("tibbit") && !extra.contains("wendle")) {
        items["tibbit"] = player("tibbit", at(1, 1));
    }
    items.update(extra);
    return campaignOf({room("start", items)});
}

/// Puts an item at a new box corner, keeping the spatial index in step.
inline void placeAt(TestGame& game, ItemInPlay& item, double x, double y) {
    item.state.box.x = x;
    item.state.box.y = y;
    game.room().spatialIndex.updateItemSpatialIndex(item);
}

/// Shields tibbit for the next minute, so that a test can let monsters run into it without a death.
inline void shieldTibbit(TestGame& game) {
    auto* tibbit = tibbitState(game.item("tibbit"));
    tibbit->shieldCollectedAt = tibbit->gameTime;
}

inline const MonsterState& monsterState(ItemInPlay& item) {
    return *statePart<MonsterState>(item);
}

inline Xyz walking(const ItemInPlay& item) {
    return item.state.vels.get(VelocityKind::walking);
}

} // namespace tw::test
