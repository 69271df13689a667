// Columnar campaign decoding and encoding.
//
// The columnar form stores one table per item type with one array per column, so field names appear once and
// runs of absent cells compress well. Decoding is a single pass over each column.
#include "campaign/columnar_campaign.h"

#include "campaign/columnar_cells.h"
#include "campaign/natural_order.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace tw {

// Converts campaigns between the expanded form, where a room holds its items, and the columnar
// form, where an item type has one table of equally long columns. Decoding checks the markers,
// spreads the room columns, then walks the tables row by row, adding items to the room that the
// running sum of the room column points at. Encoding does the reverse. Decoding and
// canonicalCampaign both finish in assembleCampaign, so the two kinds of document come out in the
// same key and room order. Cells without a value hold a marker text, which the document itself
// names.
bool isColumnar(const Json& object) {
    return object.is_object() && object.contains("_enc");
}

namespace {

// Maps a coordinate to a whole number for hashing: 1.0 gives 8, 1.05 also gives 8 (8.9 rounded
// down), and -1.0 gives -8, which wraps to 4294967288.
uint32_t quantise(double blocks) {
    // Eighths of a block, halves rounded towards positive infinity, wrapped to 32 bits in two's complement.
    const double q = std::floor(blocks * 8 + 0.5);
    // Converting a double outside the int64 range is undefined, so the value is clamped first; the
    // narrowing to 32 bits then wraps in a defined way.
    const auto wide = static_cast<int64_t>(std::clamp(q, -9.0e18, 9.0e18));
    return static_cast<uint32_t>(wide);
}

std::string base36(uint32_t value) {
    static constexpr char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    // The loop below writes nothing for zero, so zero needs its own case.
    if (value == 0) {
        return "0";
    }
    std::string text;
    while (value != 0) {
        text.push_back(digits[value % 36]);
        value /= 36;
    }
    // Digits come out lowest first: 71 gives "z" (remainder 35), then "1", and reversing makes
    // "1z".
    std::reverse(text.begin(), text.end());
    return text;
}

// The result refers into the object, which must outlive it. The check comes first because reading
// a missing key from a const JSON object is undefined.
const Json& requireMember(const Json& object, const char* key, const std::string& where) {
    if (!object.is_object() || !object.contains(key)) {
        throw std::runtime_error(where + " has no \"" + key + "\"");
    }
    return object[key];
}

double cellNumber(const Json& cell, const std::string& where) {
    if (cell.is_number()) {
        return cell.get<double>();
    }
    // Numbers may also be stored as text; text that numberFromCellText cannot read ends in the
    // same error as a cell of another kind.
    if (cell.is_string()) {
        if (const auto value = numberFromCellText(cell.get_ref<const std::string&>())) {
            return *value;
        }
    }
    throw std::runtime_error(where + " is not a number: " + cell.dump());
}

using Fields = std::vector<std::pair<std::string, Json>>;

/// An object with these fields in this order; reserving first keeps every value moved, never copied.
Json objectFromFields(Fields&& fields) {
    Json object = Json::object();
    auto& target = object.get_ref<Json::object_t&>();
    // Entries of the ordered object have const keys, so a growing vector would copy them, values
    // included, instead of moving them.
    target.reserve(fields.size());
    for (auto& [key, value] : fields) {
        // Appends through the underlying vector, which skips the object's own search for an equal
        // key. Callers must therefore pass distinct keys, already in the order wanted.
        target.Container::emplace_back(std::move(key), std::move(value));
    }
    return object;
}

/// Orders rooms by natural order of their ids; ids equal under that order keep their file order.
Json naturallyOrderedRooms(Fields&& rooms) {
    std::stable_sort(rooms.begin(), rooms.end(),
                     [](const auto& a, const auto& b) { return naturalLess(a.first, b.first); });
    return objectFromFields(std::move(rooms));
}

/// The rest's keys plus "rooms", all in plain sorted order; `rooms` must already be canonical.
Json assembleCampaign(Json::object_t&& rest, Fields&& rooms) {
    Json sortedRest = canonicalJson(Json(std::move(rest)));
    Fields fields;
    for (auto& [key, value] : sortedRest.get_ref<Json::object_t&>()) {
        fields.emplace_back(key, std::move(value));
    }
    fields.emplace_back("rooms", naturallyOrderedRooms(std::move(rooms)));
    // "rooms" was appended last, so this sort moves it to its place among the other keys.
    std::sort(fields.begin(), fields.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return objectFromFields(std::move(fields));
}

} // namespace

// Derives an id from type and position, so the same item gets the same base on each load.
// Positions that quantise alike share a base, and the caller must tell them apart. Changing a
// constant, the axis order or the rounding changes the ids of items stored without one, and breaks
// whatever refers to them.
std::string generatedItemIdBase(const std::string& type, double x, double y, double z) {
    uint32_t h = 2166136261u;
    for (double v : {x, y, z}) {
        h ^= quantise(v);
        h *= 16777619u;
        h ^= h >> 15;
    }
    return type + "@" + base36(h);
}

Json decodeColumnarCampaign(const Json& columnar) {
    if (!columnar.is_object()) {
        throw std::runtime_error("columnar campaign is not an object");
    }
    const Json& encoding = requireMember(columnar, "_enc", "columnar campaign");
    if (encoding != "col1") {
        throw std::runtime_error("unknown columnar encoding version: " +
                                 (encoding.is_string() ? encoding.get<std::string>() : encoding.dump()));
    }
    const Json& absentJson = requireMember(columnar, "_absent", "columnar campaign");
    if (!absentJson.is_string()) {
        throw std::runtime_error("columnar campaign: _absent is not a string");
    }
    const std::string& absent = absentJson.get_ref<const std::string&>();
    // Compares with the marker read from this document, so a file may use a different marker from
    // the one the encoder writes.
    const auto isAbsent = [&absent](const Json& cell) {
        return cell.is_string() && cell.get_ref<const std::string&>() == absent;
    };

    const Json& roomBlock = requireMember(columnar, "rooms", "columnar campaign");
    const Json& roomIndex = requireMember(roomBlock, "roomIndex", "columnar rooms");
    const Json& metaCols = requireMember(roomBlock, "metaCols", "columnar rooms");
    const Json& columns = requireMember(roomBlock, "columns", "columnar rooms");
    if (!roomIndex.is_array() || !metaCols.is_object() || !columns.is_object()) {
        throw std::runtime_error("columnar rooms: roomIndex must be an array, metaCols and columns objects");
    }
    const size_t roomCount = roomIndex.size();

    // Rooms are collected as movable (key, value) lists and turned into objects once, already in canonical
    // order: growing the JSON library's ordered objects one key at a time copies their contents.
    struct RoomRows {
        std::string id;
        Fields fields;
        Fields items;
        std::unordered_map<std::string, size_t> itemPositionById;
        /// The first "~N" suffix of each generated id base not known to be taken, so that many items at one
        /// position do not retry every suffix before theirs.
        std::unordered_map<std::string, int> nextSuffixByBase;
    };
    std::vector<RoomRows> rooms(roomCount);
    for (size_t i = 0; i < roomCount; ++i) {
        if (!roomIndex[i].is_string()) {
            throw std::runtime_error("columnar rooms: roomIndex[" + std::to_string(i) + "] is not a string");
        }
        rooms[i].id = roomIndex[i].get<std::string>();
    }
    for (const auto& [field, column] : metaCols.items()) {
        // Cell i belongs to room i of roomIndex, so a column of another length could not be
        // matched to the rooms.
        if (!column.is_array() || column.size() != roomCount) {
            throw std::runtime_error("columnar rooms: metaCols." + field + " must be an array of " +
                                     std::to_string(roomCount) + " cells");
        }
        for (size_t i = 0; i < roomCount; ++i) {
            // An absent cell leaves the field out altogether, which differs from a field holding
            // null.
            if (!isAbsent(column[i])) {
                rooms[i].fields.emplace_back(field, canonicalJson(column[i]));
            }
        }
    }

    for (const auto& [type, table] : columns.items()) {
        const std::string where = "columnar table " + type;
        if (!table.is_object()) {
            throw std::runtime_error(where + " is not an object");
        }
        const Json& roomColumn = requireMember(table, "room", where);
        const Json& idColumn = requireMember(table, "id", where);
        const Json& xColumn = requireMember(table, "x", where);
        const Json& yColumn = requireMember(table, "y", where);
        const Json& zColumn = requireMember(table, "z", where);
        // A room column that is not an array counts as 0 rows here and is then rejected by the
        // column check below.
        const size_t rows = roomColumn.is_array() ? roomColumn.size() : 0;
        std::vector<std::pair<std::string, const Json*>> configColumns;
        for (const auto& [name, column] : table.items()) {
            if (!column.is_array() || column.size() != rows) {
                throw std::runtime_error(where + ": column " + name + " must be an array of " + std::to_string(rows) +
                                         " cells");
            }
            if (name != "room" && name != "id" && name != "x" && name != "y" && name != "z") {
                configColumns.emplace_back(name, &column);
            }
        }
        // Sorting once here gives each row's config its fields in canonical order. Column names
        // are distinct, so the pointers do not affect the order.
        std::sort(configColumns.begin(), configColumns.end());
        // Room cells hold the step from the previous row's room, counted from 0 in each table:
        // cells 0, 0, 2, -1 mean rooms 0, 0, 2, 1.
        int64_t roomNumber = 0;
        for (size_t d = 0; d < rows; ++d) {
            const Json& delta = roomColumn[d];
            if (!delta.is_number_integer()) {
                throw std::runtime_error(where + " row " + std::to_string(d) + ": room cell is not a whole number");
            }
            const int64_t step = delta.get<int64_t>();
            // The limit of 2^40 either way keeps the addition below from overflowing, since the
            // running number was inside the room index before it.
            if (step > int64_t(1) << 40 || step < -(int64_t(1) << 40)) {
                throw std::runtime_error(where + " row " + std::to_string(d) + ": room cell out of range");
            }
            roomNumber += step;
            if (roomNumber < 0 || static_cast<size_t>(roomNumber) >= roomCount) {
                throw std::runtime_error(where + " row " + std::to_string(d) + ": room number " +
                                         std::to_string(roomNumber) + " is outside the room index");
            }
            Fields config;
            config.reserve(configColumns.size());
            for (const auto& [name, column] : configColumns) {
                const Json& cell = (*column)[d];
                if (!isAbsent(cell)) {
                    config.emplace_back(name, cell.is_structured() ? canonicalJson(cell) : cell);
                }
            }
            const double x = cellNumber(xColumn[d], where + " x");
            const double y = cellNumber(yColumn[d], where + " y");
            const double z = cellNumber(zColumn[d], where + " z");
            RoomRows& room = rooms[static_cast<size_t>(roomNumber)];
            std::string id;
            // The first item at a place gets the plain base, the second base~1, the third base~2.
            // The loop also steps over suffixes that earlier rows took with an id of their own, so
            // the outcome depends on row order.
            if (isAbsent(idColumn[d])) {
                const std::string base = generatedItemIdBase(type, x, y, z);
                id = base;
                int& suffix = room.nextSuffixByBase.try_emplace(base, 1).first->second;
                while (room.itemPositionById.count(id) != 0) {
                    id = base + "~" + std::to_string(suffix++);
                }
            } else if (idColumn[d].is_string()) {
                id = idColumn[d].get<std::string>();
            } else {
                throw std::runtime_error(where + " row " + std::to_string(d) + ": id is not a string");
            }
            Fields position;
            // The keys here and in the item below are added in alphabetical order, so neither list
            // needs sorting.
            position.emplace_back("x", numberJson(x));
            position.emplace_back("y", numberJson(y));
            position.emplace_back("z", numberJson(z));
            Fields item;
            item.emplace_back("config", objectFromFields(std::move(config)));
            item.emplace_back("position", objectFromFields(std::move(position)));
            item.emplace_back("type", type);
            // Ids are unique within a room across all tables. When an id comes up again, the later
            // row replaces the earlier item in its slot, whatever the type of either.
            const auto [existing, added] = room.itemPositionById.try_emplace(id, room.items.size());
            if (added) {
                room.items.emplace_back(std::move(id), objectFromFields(std::move(item)));
            } else {
                room.items[existing->second].second = objectFromFields(std::move(item));
            }
        }
    }

    Fields roomMap;
    roomMap.reserve(roomCount);
    for (auto& room : rooms) {
        // Sorting makes the positions in itemPositionById stale, so it has to wait until the last
        // table has been read.
        std::sort(room.items.begin(), room.items.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        room.fields.emplace_back("items", objectFromFields(std::move(room.items)));
        std::sort(room.fields.begin(), room.fields.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        roomMap.emplace_back(std::move(room.id), objectFromFields(std::move(room.fields)));
    }
    Json::object_t rest;
    for (const auto& [key, value] : columnar.items()) {
        if (key != "_enc" && key != "_absent" && key != "rooms") {
            rest[key] = value;
        }
    }
    return assembleCampaign(std::move(rest), std::move(roomMap));
}

// Rooms are kept apart from the other keys because they follow natural order while the rest follow
// plain order. The input is left unchanged; its values are copied.
Json canonicalCampaign(const Json& expanded) {
    if (!expanded.is_object()) {
        throw std::runtime_error("campaign is not an object");
    }
    const Json& rooms = requireMember(expanded, "rooms", "campaign");
    if (!rooms.is_object()) {
        throw std::runtime_error("campaign: rooms is not an object");
    }
    Json::object_t rest;
    for (const auto& [key, value] : expanded.items()) {
        if (key != "rooms") {
            rest[key] = value;
        }
    }
    Fields roomMap;
    roomMap.reserve(rooms.size());
    for (const auto& [id, room] : rooms.items()) {
        roomMap.emplace_back(id, canonicalJson(room));
    }
    return assembleCampaign(std::move(rest), std::move(roomMap));
}

Json encodeColumnarCampaign(const Json& expanded) {
    // A real cell must not hold this text, because decoding would take it for an absent one.
    static const std::string absent = "!@";
    const Json& rooms = requireMember(expanded, "rooms", "campaign");
    Json roomIndex = Json::array();
    Json::object_t metaCols;
    // The field names of all rooms are gathered before a cell is written, so that a field found in
    // just one room still gets a cell for each of the others.
    std::vector<std::string> metaFields;
    for (const auto& [id, room] : rooms.items()) {
        for (const auto& [field, value] : room.items()) {
            if (field != "items" && std::find(metaFields.begin(), metaFields.end(), field) == metaFields.end()) {
                metaFields.push_back(field);
            }
        }
    }
    std::sort(metaFields.begin(), metaFields.end());
    for (const auto& field : metaFields) {
        metaCols[field] = Json::array();
    }
    // Rows point into the expanded document instead of copying items, so it must stay unchanged
    // until the tables are written.
    struct Row {
        int64_t room;
        const std::string* id;
        const Json* item;
    };
    std::vector<std::string> typeOrder;
    std::unordered_map<std::string, std::vector<Row>> rowsByType;
    int64_t roomNumber = 0;
    for (const auto& [id, room] : rooms.items()) {
        roomIndex.push_back(id);
        for (const auto& field : metaFields) {
            metaCols[field].push_back(room.contains(field) ? room[field] : Json(absent));
        }
        const Json& items = requireMember(room, "items", "room " + id);
        for (auto it = items.begin(); it != items.end(); ++it) {
            const Json& item = it.value();
            // Items listed in an array may leave out their id; decoding then generates one.
            const std::string* itemId = items.is_object()     ? &it.key()
                                        : item.contains("id") ? &item["id"].get_ref<const std::string&>()
                                                              : nullptr;
            const std::string type = requireMember(item, "type", "an item of room " + id).get<std::string>();
            if (!rowsByType.count(type)) {
                typeOrder.push_back(type);
            }
            rowsByType[type].push_back({roomNumber, itemId, &item});
        }
        ++roomNumber;
    }
    std::sort(typeOrder.begin(), typeOrder.end());
    Json::object_t columns;
    for (const auto& type : typeOrder) {
        const auto& rows = rowsByType[type];
        // The set merges the config names of all items of the type, in sorted order; an item
        // lacking one gets the marker in that column.
        std::set<std::string> configNames;
        for (const auto& row : rows) {
            if (row.item->contains("config")) {
                for (const auto& [name, value] : (*row.item)["config"].items()) {
                    configNames.insert(name);
                }
            }
        }
        Json::object_t table;
        for (const char* name : {"room", "id", "x", "y", "z"}) {
            table[name] = Json::array();
        }
        for (const auto& name : configNames) {
            table[name] = Json::array();
        }
        // Starts again at 0 for each table, as decoding does. Rows were gathered in room order, so
        // rooms 2, 2, 5 are written as 2, 0, 3.
        int64_t previousRoom = 0;
        for (const auto& row : rows) {
            table["room"].push_back(row.room - previousRoom);
            previousRoom = row.room;
            table["id"].push_back(row.id != nullptr ? Json(*row.id) : Json(absent));
            const Json position = row.item->value("position", Json::object());
            for (const char* axis : {"x", "y", "z"}) {
                // A missing position or axis is written as 0, not as absent, because decoding
                // requires a number here.
                table[axis].push_back(position.value(axis, 0.0));
            }
            const Json config = row.item->value("config", Json::object());
            for (const auto& name : configNames) {
                table[name].push_back(config.contains(name) ? config[name] : Json(absent));
            }
        }
        columns[type] = Json(std::move(table));
    }
    Json result = Json::object();
    result["_enc"] = "col1";
    result["_absent"] = absent;
    for (const auto& [key, value] : expanded.items()) {
        if (key != "rooms") {
            result[key] = value;
        }
    }
    result["rooms"] = Json{{"roomIndex", std::move(roomIndex)},
                           {"metaCols", Json(std::move(metaCols))},
                           {"columns", Json(std::move(columns))}};
    return result;
}

} // namespace tw
