// Decoding col1 campaign text straight into typed room definitions.
//
// The document route (parse the text into a JSON tree, expand the columns into a second tree of rooms, parse
// those into definitions, free both trees) spends most of its time allocating and freeing trees that nothing
// keeps. Here simdjson reads the text into one flat buffer, each row's configuration cells become the only JSON
// kept (the definition's raw config), and a room's own JSON is written out from its definitions when first asked
// for. Where the text leaves what this reader covers, the document route decides instead: its result or error is
// then the one the program has always given, so this reader needs to be exact only where it succeeds.
#include "campaign/columnar_definitions.h"

#include "campaign/columnar_campaign.h"
#include "campaign/columnar_cells.h"
#include "campaign/definition_parse.h"
#include "campaign/natural_order.h"

#include <simdjson.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <deque>
#include <numeric>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace tw {

namespace {

namespace dom = simdjson::dom;

/// Thrown where the text leaves this reader's ground: malformed JSON, a repeated key (which the document route
/// resolves its own way), a structural fault (which it reports), a number it would read differently.
struct OffTheDirectRoute {};

void require(bool holds) {
    if (!holds) {
        throw OffTheDirectRoute{};
    }
}

dom::object objectOf(dom::element element) {
    dom::object object;
    require(!element.get_object().get(object));
    return object;
}

dom::array arrayOf(dom::element element) {
    dom::array array;
    require(!element.get_array().get(array));
    return array;
}

/// The element count; the library saturates counts at 2^24 - 1, so those are left to the document route.
std::size_t sizeOf(dom::array array) {
    const std::size_t size = array.size();
    require(size < 0xFFFFFF);
    return size;
}

dom::element member(dom::object object, std::string_view key) {
    dom::element value;
    require(!object.at_key(key).get(value));
    return value;
}

void requireUniqueKeys(dom::object object) {
    std::vector<std::string_view> keys;
    for (const dom::key_value_pair field : object) {
        keys.push_back(field.key);
    }
    std::sort(keys.begin(), keys.end());
    require(std::adjacent_find(keys.begin(), keys.end()) == keys.end());
}

/// The value as the document route holds it after canonicalJson: object keys in character-code order,
/// non-negative integers unsigned as its parser makes them (but for "-0", which it keeps signed: the same zero
/// to every comparison and in every text written).
Json canonicalValue(dom::element element) {
    switch (element.type()) {
    case dom::element_type::OBJECT: {
        std::vector<std::pair<std::string_view, dom::element>> fields;
        const dom::object source = element.get_object().value_unsafe();
        for (const dom::key_value_pair field : source) {
            fields.emplace_back(field.key, field.value);
        }
        std::sort(fields.begin(), fields.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        Json object = Json::object();
        auto& target = object.get_ref<Json::object_t&>();
        target.reserve(fields.size());
        for (std::size_t i = 0; i < fields.size(); ++i) {
            require(i == 0 || fields[i - 1].first != fields[i].first);
            target.Container::emplace_back(std::string(fields[i].first), canonicalValue(fields[i].second));
        }
        return object;
    }
    case dom::element_type::ARRAY: {
        Json array = Json::array();
        auto& target = array.get_ref<Json::array_t&>();
        const dom::array elements = element.get_array().value_unsafe();
        target.reserve(sizeOf(elements));
        for (const dom::element value : elements) {
            target.push_back(canonicalValue(value));
        }
        return array;
    }
    case dom::element_type::INT64: {
        const int64_t value = element.get_int64().value_unsafe();
        return value >= 0 ? Json(static_cast<uint64_t>(value)) : Json(value);
    }
    case dom::element_type::UINT64:
        return Json(element.get_uint64().value_unsafe());
    case dom::element_type::DOUBLE:
        return Json(element.get_double().value_unsafe());
    case dom::element_type::STRING:
        return Json(std::string(element.get_string().value_unsafe()));
    case dom::element_type::BOOL:
        return Json(element.get_bool().value_unsafe());
    case dom::element_type::NULL_VALUE:
        return Json(nullptr);
    }
    throw OffTheDirectRoute{};
}

double cellNumber(dom::element cell) {
    switch (cell.type()) {
    case dom::element_type::INT64:
        return static_cast<double>(cell.get_int64().value_unsafe());
    case dom::element_type::UINT64:
        return static_cast<double>(cell.get_uint64().value_unsafe());
    case dom::element_type::DOUBLE:
        return cell.get_double().value_unsafe();
    case dom::element_type::STRING: {
        const auto value = numberFromCellText(cell.get_string().value_unsafe());
        require(value.has_value());
        return *value;
    }
    default:
        throw OffTheDirectRoute{};
    }
}

/// One row's outcome in its room: the definition, or why it has none.
struct ItemSlot {
    /// Into the parser's buffer (explicit ids) or the generated ids, both kept until the campaign is built.
    std::string_view id;
    std::optional<ItemDefinition> definition;
    std::exception_ptr error;
};

struct RoomBeingRead {
    /// The room's key in `roomIndex`.
    std::string key;
    std::vector<std::pair<std::string, Json>> fields;
    /// The room's fields with an empty `items`, once the meta columns are read.
    Json record;
    std::optional<RoomDefinition> header;
    std::exception_ptr headerError;
    /// Reserved for all the room's rows up front, so that no slot moves while the ids point into them.
    std::vector<ItemSlot> items;
    std::unordered_map<std::string_view, std::uint32_t> slotById;
    /// The first "~N" suffix of each generated id base not known to be taken, for bases already taken.
    std::unordered_map<std::string, int> nextSuffixByBase;
};

/// The document route's item parser on the row's expanded JSON, for the rows this reader does not parse itself
/// (an unknown type, a position out of range, a configuration that fails), so that their errors read as they
/// always have.
void readItemByDocumentRoute(ItemSlot& slot, std::string_view typeName, const double (&cell)[3], const Json& config,
                             const std::string& roomId) {
    const Json expanded{
        {"config", config},
        {"position", {{"x", numberJson(cell[0])}, {"y", numberJson(cell[1])}, {"z", numberJson(cell[2])}}},
        {"type", std::string(typeName)}};
    try {
        slot.definition = parseItemDefinition(std::string(slot.id), expanded, roomId);
        slot.error = nullptr;
    } catch (const std::exception&) {
        slot.definition.reset();
        slot.error = std::current_exception();
    }
}

/// The position the document route gives the cells (whole numbers through integers), or none beyond the
/// farthest position a room may have.
std::optional<Xyz> positionWithinReach(const double (&cell)[3]) {
    double position[3];
    for (int axis = 0; axis < 3; ++axis) {
        position[axis] = numberJson(cell[axis]).get<double>();
        if (!(std::abs(position[axis]) <= farthestPositionBlocks)) {
            return std::nullopt;
        }
    }
    return Xyz{position[0], position[1], position[2]};
}

using Cells = std::vector<std::pair<std::string_view, dom::element>>;

void mix(std::uint64_t& hash, std::uint64_t value) {
    hash ^= value + 0x9e3779b97f4a7c15u + (hash << 6) + (hash >> 2);
}

std::uint64_t hashOf(dom::element element) {
    std::uint64_t hash = static_cast<std::uint64_t>(element.type());
    switch (element.type()) {
    case dom::element_type::OBJECT: {
        const dom::object object = element.get_object().value_unsafe();
        for (const dom::key_value_pair field : object) {
            mix(hash, std::hash<std::string_view>{}(field.key));
            mix(hash, hashOf(field.value));
        }
        break;
    }
    case dom::element_type::ARRAY: {
        const dom::array array = element.get_array().value_unsafe();
        for (const dom::element value : array) {
            mix(hash, hashOf(value));
        }
        break;
    }
    case dom::element_type::INT64:
        mix(hash, static_cast<std::uint64_t>(element.get_int64().value_unsafe()));
        break;
    case dom::element_type::UINT64:
        mix(hash, element.get_uint64().value_unsafe());
        break;
    case dom::element_type::DOUBLE:
        mix(hash, std::bit_cast<std::uint64_t>(element.get_double().value_unsafe()));
        break;
    case dom::element_type::STRING:
        mix(hash, std::hash<std::string_view>{}(element.get_string().value_unsafe()));
        break;
    case dom::element_type::BOOL:
        mix(hash, element.get_bool().value_unsafe() ? 1 : 0);
        break;
    case dom::element_type::NULL_VALUE:
        break;
    }
    return hash;
}

/// Equal as written: the same types, numbers bit for bit, keys in the same order.
bool sameValue(dom::element a, dom::element b) {
    if (a.type() != b.type()) {
        return false;
    }
    switch (a.type()) {
    case dom::element_type::OBJECT: {
        const dom::object x = a.get_object().value_unsafe();
        const dom::object y = b.get_object().value_unsafe();
        auto i = x.begin();
        auto j = y.begin();
        for (; i != x.end() && j != y.end(); ++i, ++j) {
            if (i.key() != j.key() || !sameValue(i.value(), j.value())) {
                return false;
            }
        }
        return i == x.end() && j == y.end();
    }
    case dom::element_type::ARRAY: {
        const dom::array x = a.get_array().value_unsafe();
        const dom::array y = b.get_array().value_unsafe();
        auto i = x.begin();
        auto j = y.begin();
        for (; i != x.end() && j != y.end(); ++i, ++j) {
            if (!sameValue(*i, *j)) {
                return false;
            }
        }
        return i == x.end() && j == y.end();
    }
    case dom::element_type::INT64:
        return a.get_int64().value_unsafe() == b.get_int64().value_unsafe();
    case dom::element_type::UINT64:
        return a.get_uint64().value_unsafe() == b.get_uint64().value_unsafe();
    case dom::element_type::DOUBLE:
        return std::bit_cast<std::uint64_t>(a.get_double().value_unsafe()) ==
               std::bit_cast<std::uint64_t>(b.get_double().value_unsafe());
    case dom::element_type::STRING:
        return a.get_string().value_unsafe() == b.get_string().value_unsafe();
    case dom::element_type::BOOL:
        return a.get_bool().value_unsafe() == b.get_bool().value_unsafe();
    case dom::element_type::NULL_VALUE:
        return true;
    }
    return false;
}

/// The configurations of one table already parsed. Campaigns repeat a configuration (the walls of a planet, the
/// blocks of a style) far more often than they vary it, so rows with the same cells share one raw config and
/// one parse: equal cells make equal JSON, which parses to equal definitions.
class ParsedConfigs {
public:
    struct Parsed {
        Cells cells;
        std::shared_ptr<const Json> raw;
        ItemConfig typed;
    };

    // The cells' names are the table's column names, each one string in the parser's buffer, so their addresses
    // tell them apart.
    static std::uint64_t hashOf(const Cells& cells) {
        std::uint64_t hash = cells.size();
        for (const auto& [name, value] : cells) {
            mix(hash, reinterpret_cast<std::uintptr_t>(name.data()));
            mix(hash, tw::hashOf(value));
        }
        return hash;
    }

    const Parsed* find(const Cells& cells, std::uint64_t hash) const {
        const auto found = byHash_.find(hash);
        if (found != byHash_.end()) {
            for (const Parsed& parsed : found->second) {
                if (std::equal(parsed.cells.begin(), parsed.cells.end(), cells.begin(), cells.end(),
                               [](const auto& a, const auto& b) {
                                   return a.first.data() == b.first.data() && sameValue(a.second, b.second);
                               })) {
                    return &parsed;
                }
            }
        }
        return nullptr;
    }

    void add(const Cells& cells, std::uint64_t hash, std::shared_ptr<const Json> raw, const ItemConfig& typed) {
        byHash_[hash].push_back({cells, std::move(raw), typed});
    }

private:
    std::unordered_map<std::uint64_t, std::vector<Parsed>> byHash_;
};

/// Reserves each room's slots for the rows the tables give it; a table whose room column is not a valid run of
/// steps is left for the document route to report.
void reserveRows(dom::object columns, std::vector<RoomBeingRead>& rooms) {
    std::vector<std::uint32_t> rows(rooms.size());
    for (const dom::key_value_pair table : columns) {
        const dom::array roomColumn = arrayOf(member(objectOf(table.value), "room"));
        int64_t roomNumber = 0;
        for (const dom::element delta : roomColumn) {
            // Larger steps than a signed 64-bit number holds are out of range anyway.
            require(delta.type() == dom::element_type::INT64);
            const int64_t step = delta.get_int64().value_unsafe();
            require(step <= int64_t(1) << 40 && step >= -(int64_t(1) << 40));
            roomNumber += step;
            require(roomNumber >= 0 && static_cast<std::size_t>(roomNumber) < rooms.size());
            ++rows[static_cast<std::size_t>(roomNumber)];
        }
    }
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        rooms[i].items.reserve(rows[i]);
        rooms[i].slotById.reserve(rows[i]);
    }
}

struct TableColumn {
    std::string_view name;
    dom::array::iterator cell;
};

void readTable(std::string_view typeName, dom::element tableElement, const std::string& absent,
               std::vector<RoomBeingRead>& rooms, std::deque<std::string>& generatedIds) {
    const dom::object table = objectOf(tableElement);
    requireUniqueKeys(table);
    std::optional<dom::array::iterator> roomCell, idCell, axisCell[3];
    std::vector<TableColumn> configColumns;
    const dom::element roomColumn = member(table, "room");
    for (const char* reserved : {"id", "x", "y", "z"}) {
        member(table, reserved);
    }
    const std::size_t rows = roomColumn.is_array() ? sizeOf(roomColumn.get_array().value_unsafe()) : 0;
    for (const dom::key_value_pair column : table) {
        const dom::array cells = arrayOf(column.value);
        require(sizeOf(cells) == rows);
        const std::string_view name = column.key;
        if (name == "room") {
            roomCell = cells.begin();
        } else if (name == "id") {
            idCell = cells.begin();
        } else if (name == "x" || name == "y" || name == "z") {
            axisCell[name[0] - 'x'] = cells.begin();
        } else {
            configColumns.push_back({name, cells.begin()});
        }
    }
    std::sort(configColumns.begin(), configColumns.end(),
              [](const TableColumn& a, const TableColumn& b) { return a.name < b.name; });
    const std::string type(typeName);
    const std::optional<ItemType> itemType = parseItemType(typeName);
    const auto isAbsent = [&absent](dom::element cell) {
        std::string_view text;
        return !cell.get_string().get(text) && text == absent;
    };
    const bool definitionType = itemType && isDefinitionType(*itemType);
    ParsedConfigs parsedConfigs;
    Cells present;
    // The row's definition: shared with an earlier row of the same configuration, parsed here, or left to the
    // document route.
    const auto readItem = [&](ItemSlot& slot, const double(&cell)[3], const std::string& roomId) {
        const std::optional<Xyz> position = definitionType ? positionWithinReach(cell) : std::nullopt;
        const std::uint64_t hash = position ? ParsedConfigs::hashOf(present) : 0;
        if (position) {
            if (const auto* parsed = parsedConfigs.find(present, hash)) {
                slot.definition.emplace(
                    ItemDefinition{std::string(slot.id), *itemType, *position, parsed->raw, parsed->typed});
                slot.error = nullptr;
                return;
            }
        }
        Json config = Json::object();
        auto& fields = config.get_ref<Json::object_t&>();
        fields.reserve(present.size());
        for (const auto& [name, value] : present) {
            fields.Container::emplace_back(std::string(name), canonicalValue(value));
        }
        if (!position) {
            readItemByDocumentRoute(slot, typeName, cell, config, roomId);
            return;
        }
        auto raw = std::make_shared<const Json>(std::move(config));
        try {
            ItemConfig typed = parseItemConfig(*itemType, FieldReader(*raw, "config"));
            parsedConfigs.add(present, hash, raw, typed);
            slot.definition.emplace(
                ItemDefinition{std::string(slot.id), *itemType, *position, std::move(raw), std::move(typed)});
            slot.error = nullptr;
        } catch (const std::exception&) {
            readItemByDocumentRoute(slot, typeName, cell, *raw, roomId);
        }
    };
    int64_t roomNumber = 0;
    for (std::size_t d = 0; d < rows; ++d) {
        // The steps were checked when the rows were counted.
        roomNumber += (**roomCell).get_int64().value_unsafe();
        ++*roomCell;

        present.clear();
        for (TableColumn& column : configColumns) {
            const dom::element cell = *column.cell;
            ++column.cell;
            if (!isAbsent(cell)) {
                present.emplace_back(column.name, cell);
            }
        }
        double cell[3];
        for (int axis = 0; axis < 3; ++axis) {
            cell[axis] = cellNumber(**axisCell[axis]);
            ++*axisCell[axis];
        }

        RoomBeingRead& room = rooms[static_cast<std::size_t>(roomNumber)];
        const dom::element idElement = **idCell;
        ++*idCell;
        std::string_view id;
        if (isAbsent(idElement)) {
            const std::string base = generatedItemIdBase(type, cell[0], cell[1], cell[2]);
            std::string generated = base;
            if (room.slotById.contains(base)) {
                int& suffix = room.nextSuffixByBase.try_emplace(base, 1).first->second;
                while (room.slotById.contains(generated)) {
                    generated = base + "~" + std::to_string(suffix++);
                }
            }
            id = generatedIds.emplace_back(std::move(generated));
        } else {
            require(!idElement.get_string().get(id));
        }
        const auto [existing, added] = room.slotById.try_emplace(id, static_cast<std::uint32_t>(room.items.size()));
        if (added) {
            room.items.push_back({id, std::nullopt, nullptr});
        }
        // A room whose own fields are broken is broken whatever its items hold.
        if (room.header) {
            readItem(room.items[existing->second], cell, room.header->id);
        }
    }
}

std::vector<RoomBeingRead> readRoomFields(dom::object roomBlock, const std::string& absent) {
    const dom::array roomIndex = arrayOf(member(roomBlock, "roomIndex"));
    const dom::object metaCols = objectOf(member(roomBlock, "metaCols"));
    requireUniqueKeys(metaCols);
    std::vector<RoomBeingRead> rooms;
    rooms.reserve(sizeOf(roomIndex));
    std::unordered_set<std::string_view> keys;
    for (const dom::element id : roomIndex) {
        std::string_view key;
        require(!id.get_string().get(key));
        // Repeated room ids give the document route a map with a key twice; it alone decides what that means.
        require(keys.insert(key).second);
        rooms.push_back({});
        rooms.back().key = key;
    }
    for (const dom::key_value_pair column : metaCols) {
        // A column named "items" would collide with the room's item map there.
        require(column.key != "items");
        const dom::array cells = arrayOf(column.value);
        require(sizeOf(cells) == rooms.size());
        std::size_t i = 0;
        for (const dom::element cell : cells) {
            std::string_view text;
            if (cell.get_string().get(text) || text != absent) {
                rooms[i].fields.emplace_back(std::string(column.key), canonicalValue(cell));
            }
            ++i;
        }
    }
    for (RoomBeingRead& room : rooms) {
        room.fields.emplace_back("items", Json::object());
        std::sort(room.fields.begin(), room.fields.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        room.record = Json::object();
        auto& target = room.record.get_ref<Json::object_t&>();
        target.reserve(room.fields.size());
        for (auto& [key, value] : room.fields) {
            target.Container::emplace_back(std::move(key), std::move(value));
        }
        room.fields.clear();
        try {
            room.header = parseRoomHeader(room.record);
        } catch (const std::exception&) {
            room.headerError = std::current_exception();
        }
    }
    return rooms;
}

/// Files the room under its key: parsed, or broken with the error the document route's room parser would give
/// (its own fields first, then its first broken item in id order).
void finishRoom(RoomBeingRead& room, Campaign& campaign) {
    if (room.headerError) {
        campaign.brokenRooms[room.key] = room.headerError;
        return;
    }
    std::vector<std::uint32_t> order(room.items.size());
    std::iota(order.begin(), order.end(), std::uint32_t{0});
    std::sort(order.begin(), order.end(),
              [&room](std::uint32_t a, std::uint32_t b) { return room.items[a].id < room.items[b].id; });
    for (const std::uint32_t slot : order) {
        if (room.items[slot].error) {
            campaign.brokenRooms[room.key] = room.items[slot].error;
            return;
        }
    }
    RoomDefinition definition = std::move(*room.header);
    definition.items.reserve(order.size());
    for (const std::uint32_t slot : order) {
        definition.items.push_back(std::move(*room.items[slot].definition));
    }
    definition.itemPositionsById.resize(order.size());
    std::iota(definition.itemPositionsById.begin(), definition.itemPositionsById.end(), std::uint32_t{0});
    definition.sourceRecord = RoomSource::fromDefinitions(std::move(room.record));
    campaign.addRoom(room.key, std::move(definition));
}

std::shared_ptr<const Campaign> readDirectly(std::string_view text) {
    if (text.starts_with(byteOrderMark)) {
        text.remove_prefix(byteOrderMark.size());
    }
    dom::parser parser;
    require(!parser.allocate(text.size(), maxJsonDepth));
    const simdjson::padded_string padded(text);
    dom::element rootElement;
    require(!parser.parse(padded).get(rootElement));
    const dom::object root = objectOf(rootElement);
    requireUniqueKeys(root);
    std::string_view encoding;
    require(!member(root, "_enc").get_string().get(encoding) && encoding == "col1");
    std::string_view absentText;
    require(!member(root, "_absent").get_string().get(absentText));
    const std::string absent(absentText);
    const dom::object roomBlock = objectOf(member(root, "rooms"));
    requireUniqueKeys(roomBlock);
    std::vector<RoomBeingRead> rooms = readRoomFields(roomBlock, absent);
    const dom::object columns = objectOf(member(roomBlock, "columns"));
    requireUniqueKeys(columns);
    reserveRows(columns, rooms);
    std::deque<std::string> generatedIds;
    for (const dom::key_value_pair table : columns) {
        readTable(table.key, table.value, absent, rooms, generatedIds);
    }

    auto campaign = std::make_shared<Campaign>();
    dom::element locator;
    if (!root.at_key("locator").get(locator)) {
        campaign->locator = CampaignLocator::fromJson(canonicalValue(locator));
    }
    std::vector<std::size_t> order(rooms.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&rooms](std::size_t a, std::size_t b) { return naturalLess(rooms[a].key, rooms[b].key); });
    campaign->rooms.reserve(rooms.size());
    for (const std::size_t i : order) {
        finishRoom(rooms[i], *campaign);
    }
    return campaign;
}

} // namespace

std::shared_ptr<const Campaign> readColumnarCampaignDirectly(std::string_view text) {
    try {
        return readDirectly(text);
    } catch (const OffTheDirectRoute&) {
        return nullptr;
    }
}

std::shared_ptr<const Campaign> loadColumnarCampaign(std::string_view text) {
    if (auto campaign = readColumnarCampaignDirectly(text)) {
        return campaign;
    }
    return buildCampaign(decodeColumnarCampaign(parseJsonText(text)));
}

} // namespace tw
