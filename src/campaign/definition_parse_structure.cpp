// Parsing the definitions that shape a room: walls, floors and doors.
#include "campaign/definition_parse.h"

namespace tw {

namespace {

/// Walls in some outside campaigns carry their direction as a vector; the nearer cardinal name is meant.
Direction wallDirection(const FieldReader& config) {
    // Fetched raw because the value may be a vector or a name; the kind of JSON value picks the
    // branch.
    const Json& value = config.required("direction");
    if (value.is_object()) {
        const FieldReader vector(value, config.pathOf("direction"));
        // A missing component counts as 0 and any z is ignored. For example {"x": 0.5, "y": 2}
        // becomes away, while {"x": 0, "y": 0} has no cardinal and fails below.
        const auto cardinal = vectorToCardinal({vector.numberOr("x", 0), vector.numberOr("y", 0), 0});
        if (!cardinal) {
            config.fail("direction", "is the vector " + describeJson(value) + ", which points nowhere along the floor");
        }
        return *cardinal;
    }
    return config.direction("direction", DirectionNames::cardinal);
}

} // namespace

WallConfig parseWallConfig(const FieldReader& config) {
    WallConfig wall;
    wall.direction = wallDirection(config);
    wall.times = config.optionalTimes("times");
    // A wall with `times` may leave out its tiles and then returns an empty list. If both are
    // given, the tiles are still checked; if neither is, the next line fails.
    if (wall.times && !config.has("tiles")) {
        return wall;
    }
    const Json& tiles = config.required("tiles");
    if (!tiles.is_array()) {
        config.fail("tiles", "must be a list of tile names, not " + describeJson(tiles));
    }
    for (const Json& tile : tiles) {
        // A tile that is not a string becomes nullopt without being parsed, so a number and an
        // unknown name end in the same failure.
        const auto parsed = tile.is_string() ? parseEnum<WallTile>(tile.get_ref<const std::string&>()) : std::nullopt;
        if (!parsed) {
            config.fail("tiles", "holds " + describeJson(tile) + ", which is not a wall tile name");
        }
        wall.tiles.push_back(*parsed);
    }
    return wall;
}

FloorConfig parseFloorConfig(const FieldReader& config) {
    FloorConfig floor;
    floor.floorType = config.enumValue<FloorType>("floorType");
    floor.scenery = config.optionalEnum<Planet>("scenery");
    // Only a standable floor has to name its scenery; for other floor types it stays optional.
    if (floor.floorType == FloorType::standable && !floor.scenery) {
        config.required("scenery");
    }
    const FieldReader times = config.record("times");
    // x and y must be given, z falls back to 1: {"x": 4, "y": 3} is read as 4, 3, 1.
    floor.times = {times.times("x"), times.times("y"), times.timesOr("z", 1)};
    return floor;
}

DoorConfig parseDoorConfig(const FieldReader& config) {
    DoorConfig door;
    door.direction = config.direction("direction", DirectionNames::cardinal);
    door.toRoom = config.string("toRoom");
    door.toDoor = config.optionalString("toDoor");
    door.oneWay = config.booleanOr("oneWay", false);
    // The sub-room sits one level down, in the optional `meta` record; without that record
    // `toSubRoom` stays empty.
    if (const auto meta = config.optionalRecord("meta")) {
        door.toSubRoom = meta->optionalString("toSubRoom");
    }
    return door;
}

} // namespace tw
