// Wall-tile and tower-block normalisation of expanded campaigns.
#include "campaign/normalise_campaign.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace tw {

namespace {

// Expands shorthand in a campaign's rooms into explicit JSON, room by room and in place.
// normaliseCampaign passes over rooms and items that are not objects, then makes two passes over
// each remaining room. The first hands wall configs to normaliseWall, which finds the wall's axis
// and repeats the planet's tile cycle along it. The second, normaliseTowers, swaps wide towers for
// single columns. Wall edits leave the set of item ids alone and can run during iteration, while
// the tower pass adds and erases ids and so gathers its targets beforehand.
const std::vector<std::string>& tileCycle(const std::string& planet) {
    static const std::map<std::string, std::vector<std::string>> cycles{
        {"jail", {"bars"}},
        {"grimhold", {"plain", "plain", "armour", "shield", "shield", "armour"}},
        {"inkdeep", {"book", "book", "cowboy"}},
        {"sandmere", {"hieroglyphics", "hieroglyphics", "hieroglyphics", "sarcophagus", "sarcophagus"}},
        {"market", {"passage", "more-fruits", "fruits", "more-fruits", "fruits"}},
        {"moonbase", {"coil", "window1", "window2", "window3"}},
        {"penitentiary", {"loop", "loop", "skeleton"}},
        {"safari", {"wall", "shield", "wall", "window", "window", "wall", "shield"}},
    };
    // A planet we do not know gets plain walls rather than no walls at all.
    static const std::vector<std::string> fallback{"plain"};
    // Both tables are static, so the returned reference stays valid after the call. No cycle is
    // empty, which normaliseWall relies on when it takes a remainder by the cycle's length.
    const auto found = cycles.find(planet);
    return found == cycles.end() ? fallback : found->second;
}

// The checks run in this order because looking up an absent key of a const object is not allowed.
// Null, a missing key and a non-numeric value all give `otherwise`.
double numberOr(const Json& object, const char* key, double otherwise) {
    if (object.is_object() && object.contains(key) && object[key].is_number()) {
        return object[key].get<double>();
    }
    return otherwise;
}

/// "x" when the wall runs along x ("away"/"towards"), "y" when along y; vectors by their smaller component.
const char* wallAxis(const Json& direction) {
    if (direction.is_string()) {
        const auto& name = direction.get_ref<const std::string&>();
        return name == "left" || name == "right" ? "y" : "x";
    }
    // A vector such as x 0, y 1 faces along y, so 0 < 1 gives "x". A missing direction arrives as
    // null, reads as 0 and 0, and ends up as "y".
    const double x = std::abs(numberOr(direction, "x", 0));
    const double y = std::abs(numberOr(direction, "y", 0));
    return x < y ? "x" : "y";
}

void normaliseWall(Json& config, const Json& position, const std::string& planet) {
    // Tiles without `times` are already explicit and are kept as they stand. When both are present
    // `times` decides the count, and a wall with neither gets a single tile.
    if (!config.contains("times") && config.contains("tiles")) {
        return;
    }
    const char* axis = wallAxis(config.value("direction", Json()));
    double count = 1;
    if (config.contains("times") && config["times"].is_object() && config["times"].contains(axis)) {
        count = numberOr(config["times"], axis, 1);
    } else if (config.contains("tiles") && config["tiles"].is_array()) {
        count = static_cast<double>(config["tiles"].size());
    }
    const auto& cycle = tileCycle(planet);
    const auto length = static_cast<long long>(cycle.size());
    const auto offset = static_cast<long long>(std::floor(numberOr(position, axis, 0)));
    // The remainder of a negative offset is negative in C++, hence the second step: offset -1 in a
    // cycle of 6 gives -1, then 5, then 5. Starting from the position lets adjoining walls
    // continue one pattern.
    const long long startIndex = ((offset % length) + length) % length;
    Json tiles = Json::array();
    // A hostile count must not turn into an unbounded allocation; no room is this long.
    const long long tileCount = std::clamp(static_cast<long long>(count), 0LL, 4096LL);
    // In "inkdeep" a wall of 3 starting at 2 gets cowboy, book, book.
    for (long long i = 0; i < tileCount; ++i) {
        tiles.push_back(cycle[static_cast<size_t>((startIndex + i) % length)]);
    }
    config["tiles"] = std::move(tiles);
    // With `times` gone, a second run leaves this wall untouched.
    config.erase("times");
}

// Keeps whole coordinates as JSON integers, so 3 is written as 3 and not 3.0. The size limit keeps
// the cast within the range of long long.
Json wholeOrFraction(double value) {
    if (std::floor(value) == value && std::abs(value) < 1e15) {
        return static_cast<long long>(value);
    }
    return value;
}

// Tries "b", then "b1", "b2" and so on, starting afresh on each call, so gaps are filled and no
// existing item is overwritten.
std::string firstFreeBlockId(const Json& items) {
    if (!items.contains("b")) {
        return "b";
    }
    for (int n = 1;; ++n) {
        std::string id = "b";
        id += std::to_string(n);
        if (!items.contains(id)) {
            return id;
        }
    }
}

void normaliseTowers(Json& items) {
    // Ids are collected first because the loop below inserts and erases items, which would upset
    // an iteration over them.
    std::vector<std::string> towerIds;
    for (const auto& [id, item] : items.items()) {
        if (item.is_object() && item.value("type", "") == "block" && item.contains("config") &&
            item["config"].is_object() && item["config"].value("style", Json()) == "tower") {
            towerIds.push_back(id);
        }
    }
    for (const auto& id : towerIds) {
        // A copy, since `config` and `position` are still read after the original has been erased.
        const Json tower = items[id];
        const Json& config = tower["config"];
        const Json times = config.value("times", Json::object());
        // Fractions are cut off, so 2.9 means 2 columns, and the limits allow at most 64 * 64
        // copies per tower.
        const auto tx = static_cast<long long>(std::clamp(numberOr(times, "x", 1), 1.0, 64.0));
        const auto ty = static_cast<long long>(std::clamp(numberOr(times, "y", 1), 1.0, 64.0));
        const double tz = numberOr(times, "z", 1);
        Json replacement = Json::object();
        replacement["style"] = "tower";
        if (config.contains("disappearing")) {
            replacement["disappearing"] = config["disappearing"];
        }
        if (tz > 1) {
            replacement["times"] = Json{{"z", tz}};
        }
        // A single column keeps its id and position; only its config is reduced.
        if (tx <= 1 && ty <= 1) {
            items[id]["config"] = std::move(replacement);
            continue;
        }
        // Erasing first frees the id for reuse. With no other block ids taken, a tower "b" at (3,
        // 4) with x 2 becomes "b" at (3, 4) and "b1" at (4, 4).
        items.erase(id);
        const Json position = tower.value("position", Json::object());
        for (long long dx = 0; dx < tx; ++dx) {
            for (long long dy = 0; dy < ty; ++dy) {
                Json copy = tower;
                copy["config"] = replacement;
                copy["position"]["x"] = wholeOrFraction(numberOr(position, "x", 0) + static_cast<double>(dx));
                copy["position"]["y"] = wholeOrFraction(numberOr(position, "y", 0) + static_cast<double>(dy));
                items[firstFreeBlockId(items)] = std::move(copy);
            }
        }
    }
}

} // namespace

void normaliseCampaign(Json& campaign) {
    if (!campaign.is_object() || !campaign.contains("rooms") || !campaign["rooms"].is_object()) {
        return;
    }
    for (auto& [roomId, room] : campaign["rooms"].items()) {
        if (!room.is_object() || !room.contains("items") || !room["items"].is_object()) {
            continue;
        }
        const std::string planet = room.value("planet", "");
        Json& items = room["items"];
        for (auto& [itemId, item] : items.items()) {
            if (item.is_object() && item.value("type", "") == "wall" && item.contains("config") &&
                item["config"].is_object()) {
                normaliseWall(item["config"], item.value("position", Json::object()), planet);
            }
        }
        normaliseTowers(items);
        items = canonicalJson(items);
    }
}

} // namespace tw
