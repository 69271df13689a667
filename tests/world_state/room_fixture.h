// Small inline rooms and campaigns for the state and room entry tests.
#pragma once

#include "campaign/campaign.h"
#include "campaign/definitions.h"
#include "support/json_text.h"

#include <string>
#include <string_view>

namespace tw::fixture {

inline Json at(double x, double y, double z = 0) {
    return {{"x", x}, {"y", y}, {"z", z}};
}

inline Json item(std::string_view type, Json position, Json config = Json::object()) {
    return {{"type", type}, {"position", std::move(position)}, {"config", std::move(config)}};
}

// Entries of `extra` are written last, so one that repeats a key replaces what was set before it:
// passing {"planet", ...} there wins over the `planet` argument.
inline Json room(std::string id, Json items, std::string planet = "jail", Json extra = Json::object()) {
    Json room = {{"id", id}, {"planet", planet}, {"color", {{"hue", "white"}, {"shade", "basic"}}}};
    room["items"] = std::move(items);
    for (auto& [key, value] : extra.items()) {
        room[key] = value;
    }
    return room;
}

inline Json floor(double tx, double ty, Json position = at(0, 0)) {
    return item("floor", std::move(position),
                {{"floorType", "standable"}, {"scenery", "jail"}, {"times", {{"x", tx}, {"y", ty}}}});
}

// The default "elsewhere" is just a name. The campaign contains a room called that only if the
// test passes one to campaignOf.
inline Json door(std::string_view direction, Json position, std::string toRoom = "elsewhere") {
    return item("door", std::move(position), {{"direction", direction}, {"toRoom", toRoom}});
}

inline Json wall(std::string_view direction, Json position, int tiles) {
    // Starts as an explicit array, so a count of 0 gives [] and not null; 3 gives
    // ["bars","bars","bars"].
    Json names = Json::array();
    for (int i = 0; i < tiles; ++i) {
        names.push_back("bars");
    }
    return item("wall", std::move(position), {{"direction", direction}, {"tiles", names}});
}

inline Json player(std::string_view which, Json position) {
    return item("player", std::move(position), {{"which", which}});
}

// Keys the rooms by the "id" inside each one, which room() fills in. Each room must therefore have
// a string id, and of two with the same id the later replaces the earlier.
inline std::shared_ptr<const Campaign> campaignOf(std::initializer_list<Json> rooms) {
    Json map = Json::object();
    for (const Json& r : rooms) {
        map[r["id"].get<std::string>()] = r;
    }
    return buildCampaign(Json{{"rooms", map}});
}

} // namespace tw::fixture
