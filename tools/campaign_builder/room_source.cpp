// Expansion of room sources: the builder writes the walls and floors a designer would otherwise list by hand.
#include "room_source.h"

#include "support/error_chain.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace tw::tools {

namespace {

// Accepts an array of exactly three numbers, or an object in which a missing coordinate becomes 0,
// so {"z": 2} means 0, 0, 2. Anything else throws, with where telling the designer which item is
// meant.
Json positionJson(const Json& at, const std::string& where) {
    if (at.is_array() && at.size() == 3 && at[0].is_number() && at[1].is_number() && at[2].is_number()) {
        return Json{{"x", at[0]}, {"y", at[1]}, {"z", at[2]}};
    }
    if (at.is_object()) {
        return Json{{"x", at.value("x", Json(0))}, {"y", at.value("y", Json(0))}, {"z", at.value("z", Json(0))}};
    }
    throw std::runtime_error(where + ": \"at\" must be [x, y, z]");
}

// The part of a door that wall building needs. at counts along the door's side: x for away and
// towards, y for left and right.
struct Door {
    std::string direction;
    int at;
};

/// Wall segments along one side, leaving a two-block gap for each door on that side.
void addWalls(Json& items, const std::string& side, int length, int fixed, const std::vector<Door>& doors) {
    // With length 8 and one door at 3, the first segment runs from 0 to 3, the gap takes 3 and 4,
    // and the second runs from 5 to 8. Both walls are 3 long.
    std::vector<int> gaps;
    for (const auto& door : doors) {
        if (door.direction == side) {
            gaps.push_back(door.at);
        }
    }
    // The loop below moves from low to high, so doors listed in any other order would otherwise
    // give wrong segments.
    std::sort(gaps.begin(), gaps.end());
    const bool alongX = side == "away" || side == "towards";
    int start = 0;
    auto emit = [&](int from, int to) {
        // Drops empty segments: a door at 0 leaves nothing before it, two doors at 3 and 5 leave
        // nothing between them, and a door at 6 on a side of 8 leaves nothing after it.
        if (to <= from) {
            return;
        }
        Json position = alongX ? Json{{"x", from}, {"y", fixed}, {"z", 0}} : Json{{"x", fixed}, {"y", from}, {"z", 0}};
        Json times = alongX ? Json{{"x", to - from}} : Json{{"y", to - from}};
        items.push_back(
            Json{{"type", "wall"}, {"position", position}, {"config", {{"direction", side}, {"times", times}}}});
    };
    for (const int gap : gaps) {
        emit(start, gap);
        start = gap + 2;
    }
    emit(start, length);
}

// Builds the room in a fixed order: doors, floor parts, walls, then the listed items. Required
// keys are read with at(), so leaving one out throws, and the caller adds the room's name to the
// error.
Json expandRoom(const std::string& id, const Json& source, const std::string& planet) {
    Json room = Json::object();
    room["id"] = id;
    room["planet"] = source.value("planet", planet);
    room["color"] = source.value("color", Json{{"hue", "white"}, {"shade", "basic"}});
    for (const char* passThrough : {"height", "meta"}) {
        if (source.contains(passThrough)) {
            room[passThrough] = source[passThrough];
        }
    }
    // Doors go in first, so the item at index i belongs to door i. The positions filled in below
    // rely on that.
    Json items = Json::array();
    std::vector<Door> doors;
    for (const auto& door : source.value("doors", Json::array())) {
        const std::string direction = door.at("direction").get<std::string>();
        const int at = door.at("at").get<int>();
        doors.push_back({direction, at});
        Json config = Json{{"direction", direction}, {"toRoom", door.at("toRoom")}};
        for (const char* optional : {"toDoor", "oneWay"}) {
            if (door.contains(optional)) {
                config[optional] = door[optional];
            }
        }
        Json item = Json{{"type", "door"}, {"config", config}};
        if (door.contains("id")) {
            item["id"] = door["id"];
        }
        items.push_back(std::move(item));
    }
    if (source.contains("floor")) {
        const Json& floor = source["floor"];
        const int sizeX = floor.at("size").at(0).get<int>();
        const int sizeY = floor.at("size").at(1).get<int>();
        // Door positions follow from the side they are on and the floor size.
        for (size_t i = 0; i < doors.size(); ++i) {
            const auto& door = doors[i];
            // Read from the source again because Door does not keep the height. The same index
            // fits, as doors was filled in source order.
            const int z = source["doors"][i].value("z", 0);
            Json position;
            if (door.direction == "away") {
                position = {{"x", door.at}, {"y", sizeY}, {"z", z}};
            } else if (door.direction == "towards") {
                position = {{"x", door.at}, {"y", 0}, {"z", z}};
            } else if (door.direction == "left") {
                position = {{"x", sizeX}, {"y", door.at}, {"z", z}};
            } else if (door.direction == "right") {
                position = {{"x", 0}, {"y", door.at}, {"z", z}};
            } else {
                throw std::runtime_error("door direction must be away, towards, left or right, not " + door.direction);
            }
            items[i]["position"] = position;
        }
        const std::string roomFloorType = floor.value("type", "standable");
        // Scenery falls back to the room's planet, which may itself come from the room rather than
        // from the file.
        const std::string scenery = floor.value("scenery", room["planet"].get<std::string>());
        // "parts" splits the floor into rectangles [x, y, width, depth], leaving holes to fall through; a fifth
        // element gives that part its own floor type, so one room can mix safe and deadly ground.
        const Json parts = floor.value("parts", Json::array({Json::array({0, 0, sizeX, sizeY})}));
        for (const auto& part : parts) {
            // A part [0, 0, 4, 8, "deadly"] is a deadly strip 4 wide and 8 deep, while a part with
            // four elements takes the room's type. Only standable parts carry scenery.
            const std::string floorType = part.size() > 4 ? part.at(4).get<std::string>() : roomFloorType;
            Json partConfig = Json{{"floorType", floorType}};
            if (floorType == "standable") {
                partConfig["scenery"] = scenery;
            }
            partConfig["times"] = {{"x", part.at(2)}, {"y", part.at(3)}};
            items.push_back(Json{{"type", "floor"},
                                 {"position", {{"x", part.at(0)}, {"y", part.at(1)}, {"z", 0}}},
                                 {"config", partConfig}});
        }
        // Without "walls" all four sides are built; an empty list builds none.
        const Json walls = source.value("walls", Json::array({"away", "towards", "left", "right"}));
        for (const auto& side : walls) {
            const std::string name = side.get<std::string>();
            const bool alongX = name == "away" || name == "towards";
            // Matches the door positions above: away lies at y = sizeY and left at x = sizeX,
            // while towards and right lie at 0. If the two differed, the gaps would not line up
            // with the doors.
            const int fixed = name == "away" ? sizeY : name == "left" ? sizeX : 0;
            addWalls(items, name, alongX ? sizeX : sizeY, fixed, doors);
        }
    }
    for (const auto& item : source.value("items", Json::array())) {
        // The type falls back to "?" so that this text can be made even for an item without one.
        // Reading the type just below then throws.
        const std::string where = "room " + id + " item " + item.value("type", std::string("?"));
        Json expanded = Json{{"type", item.at("type")},
                             {"position", positionJson(item.value("at", Json::array({0, 0, 0})), where)},
                             {"config", item.value("config", Json::object())}};
        if (item.contains("id")) {
            expanded["id"] = item["id"];
        }
        items.push_back(std::move(expanded));
    }
    room["items"] = std::move(items);
    return room;
}

} // namespace

// Expands each room separately, so an error names both the room and the file. The file's planet is
// the default for rooms that do not set their own.
Json expandPlanetSource(const Json& planetFile, const std::string& fileName) {
    const std::string planet = planetFile.value("planet", std::string());
    Json rooms = Json::object();
    for (const auto& [id, source] : planetFile.at("rooms").items()) {
        try {
            rooms[id] = expandRoom(id, source, planet);
        } catch (const std::exception&) {
            // Called inside the handler, because it is given no exception and has to pick up the
            // one in flight as the cause.
            throwWithCause("room " + id + " in " + fileName);
        }
    }
    return rooms;
}

} // namespace tw::tools
