// Parsing a room of the expanded campaign into typed definitions, and looking definitions up.
#include "campaign/definitions.h"

#include "campaign/definition_parse.h"
#include "campaign/room_source.h"
#include "support/error_chain.h"

#include <algorithm>
#include <stdexcept>

namespace tw {

namespace {

// Builds a RoomDefinition from a room's JSON and finds items in it. parseRoomHeader reads the
// fields of the room itself and checks that `items` is a map; parseRoomDefinition then parses the
// entries one by one and hands them to addItemDefinition. That function keeps two lists in step:
// `items` in definition order, and `itemPositionsById`, which is sorted by id and lets lookups use
// a binary search. Failures are wrapped on the way out, so the message names the room or item
// around the faulty field.
std::string roomIdForMessages(const Json& room) {
    if (room.is_object()) {
        const auto id = room.find("id");
        if (id != room.end() && id->is_string()) {
            return id->get<std::string>();
        }
    }
    return "(without id)";
}

SubRoomLink parseSubRoomLink(const FieldReader& link) {
    return {link.string("room"), link.optionalString("subRoom"), link.booleanOr("oneWay", false)};
}

SubRoom parseSubRoom(const FieldReader& record) {
    SubRoom subRoom;
    if (record.has("gridPosition")) {
        subRoom.gridPosition = record.xy("gridPosition");
    }
    if (const auto physical = record.optionalRecord("physicalPosition")) {
        subRoom.physicalPosition = BlockRect{physical->xy("from"), physical->xy("to")};
    }
    if (const auto above = record.optionalRecord("above")) {
        subRoom.above = parseSubRoomLink(*above);
    }
    if (const auto below = record.optionalRecord("below")) {
        subRoom.below = parseSubRoomLink(*below);
    }
    if (const auto relationship = record.optionalRecord("nonContiguousRelationship")) {
        const auto offset = relationship->optionalRecord("gridOffset");
        // Once the relationship is present its `with` record is compulsory, whereas a missing
        // `gridOffset` gives a default Xyz.
        const FieldReader with = relationship->record("with");
        subRoom.nonContiguousRelationship = NonContiguousRelationship{
            with.string("room"),
            offset ? Xyz{offset->numberOr("x", 0), offset->numberOr("y", 0), offset->numberOr("z", 0)} : Xyz{},
            with.optionalString("subRoom")};
    }
    return subRoom;
}

RoomMeta parseRoomMeta(const FieldReader& meta) {
    RoomMeta parsed;
    if (const auto subRooms = meta.optionalRecord("subRooms")) {
        // Creates the map before the loop, so that an empty `subRooms` record is stored as an
        // empty map and not as an absent one.
        parsed.subRooms.emplace();
        for (const auto& [name, record] : subRooms->json().items()) {
            (*parsed.subRooms)[name] = parseSubRoom(FieldReader(record, subRooms->pathOf(name)));
        }
    }
    parsed.roomDecoration = meta.optionalEnum<RoomDecoration>("roomDecoration");
    if (const auto label = meta.optionalRecord("label")) {
        parsed.label = RoomLabel{label->direction("direction", DirectionNames::any), label->string("text")};
    }
    return parsed;
}

} // namespace

namespace {

/// The first of the room's id-ordered positions whose item's id is not less than `itemId`.
std::vector<std::uint32_t>::const_iterator firstPositionNotBefore(const RoomDefinition& room, std::string_view itemId) {
    // The index holds positions, not ids, so the comparison looks up the id through `room.items`.
    // The search is valid only while the index is sorted by id and its positions lie within
    // `items`.
    return std::lower_bound(
        room.itemPositionsById.begin(), room.itemPositionsById.end(), itemId,
        [&room](std::uint32_t position, std::string_view id) { return room.items[position].id < id; });
}

} // namespace

// The search gives the first id not less than the one asked for, which may be a different id,
// hence the second test. The end test has to come first, as `found` cannot be dereferenced there.
// The pointer returned goes into `items`, so adding an item may invalidate it.
const ItemDefinition* RoomDefinition::findItem(std::string_view itemId) const {
    const auto found = firstPositionNotBefore(*this, itemId);
    return found == itemPositionsById.end() || items[*found].id != itemId ? nullptr : &items[*found];
}

const Json& RoomDefinition::source() const {
    // Static, because the function returns a reference and needs an object that outlives the call.
    static const Json none = Json::object();
    return sourceRecord ? sourceRecord->json(*this) : none;
}

// Leaves `items` and `sourceRecord` unfilled; the caller adds them. The check on `items` is what
// lets parseRoomDefinition walk the map afterwards without testing it again.
RoomDefinition parseRoomHeader(const Json& expandedRoom) {
    try {
        const FieldReader fields(expandedRoom, "");
        RoomDefinition room;
        room.id = fields.string("id");
        room.planet = fields.string("planet");
        // The planet is kept as a string but must still name a known one. The second reading,
        // through enumValue, is there to raise the usual failure for the field.
        if (!parseEnum<Planet>(room.planet)) {
            fields.enumValue<Planet>("planet");
        }
        const FieldReader color = fields.record("color");
        room.color = {color.string("hue"), color.enumValue<RoomShade>("shade")};
        room.height = fields.numberOr("height", defaultRoomHeight);
        if (const auto meta = fields.optionalRecord("meta")) {
            room.meta = parseRoomMeta(*meta);
        }
        if (const Json& items = fields.required("items"); !items.is_object()) {
            fields.fail("items", "must be a map from item id to item definition, not " + describeJson(items));
        }
        return room;
    } catch (const std::exception&) {
        // Called inside the handler, while the caught exception is still current and can be
        // attached as the cause.
        throwWithCause("invalid room " + roomIdForMessages(expandedRoom));
    }
}

// An id that is already present is overwritten in its slot, so the item keeps its place in
// definition order and the index needs no change.
void addItemDefinition(RoomDefinition& room, ItemDefinition item) {
    const auto found = firstPositionNotBefore(room, item.id);
    if (found != room.itemPositionsById.end() && room.items[*found].id == item.id) {
        room.items[*found] = std::move(item);
        return;
    }
    // size() is the position the new item is about to get, so this must come before push_back.
    // Adding "b" and then "a" gives the index {0} and then {1, 0}, while `items` stays b, a.
    room.itemPositionsById.insert(found, static_cast<std::uint32_t>(room.items.size()));
    room.items.push_back(std::move(item));
}

ItemDefinition parseItemDefinition(const std::string& itemId, const Json& jsonItem, std::string_view roomId) {
    const std::string context = "item " + itemId + " in room " + std::string(roomId);
    // An unknown type is reported here, outside the try block, so its message is not wrapped in
    // "invalid item". A missing type, or one that is not a string, passes through and fails at
    // itemType() below.
    if (jsonItem.is_object()) {
        const auto type = jsonItem.find("type");
        if (type != jsonItem.end() && type->is_string()) {
            const auto parsed = parseItemType(type->get_ref<const std::string&>());
            if (!parsed || !isDefinitionType(*parsed)) {
                throw std::runtime_error("unknown item type \"" + type->get<std::string>() + "\" for " + context);
            }
        }
    }
    try {
        const FieldReader fields(jsonItem, "");
        ItemDefinition item;
        item.id = itemId;
        item.type = fields.itemType("type");
        item.position = fields.position("position");
        // Stored before the typed config is read, since the reader on the next statement works on
        // this record. An item without `config` gets an empty object, so the pointer is not null.
        item.rawConfig =
            std::make_shared<const Json>(fields.has("config") ? fields.rawRecord("config") : Json::object());
        item.config = parseItemConfig(item.type, FieldReader(*item.rawConfig, "config"));
        return item;
    } catch (const std::exception&) {
        throwWithCause("invalid " + context);
    }
}

RoomDefinition parseRoomDefinition(std::shared_ptr<const Json> expandedRoom) {
    RoomDefinition room = parseRoomHeader(*expandedRoom);
    for (const auto& [itemId, jsonItem] : expandedRoom->at("items").items()) {
        addItemDefinition(room, parseItemDefinition(itemId, jsonItem, room.id));
    }
    // Comes last because it moves `expandedRoom` away, and the loop above still reads from it.
    room.sourceRecord = RoomSource::given(std::move(expandedRoom));
    return room;
}

// Copies the JSON, so the definition does not depend on the caller's object staying alive.
RoomDefinition parseRoomDefinition(const Json& expandedRoom) {
    return parseRoomDefinition(std::make_shared<const Json>(expandedRoom));
}

// The pointers refer to elements of `room.items`; they hold only while the room exists and that
// vector is not reallocated.
std::vector<const ItemDefinition*> itemsOfTypes(const RoomDefinition& room, std::initializer_list<ItemType> types) {
    std::vector<const ItemDefinition*> result;
    for (const ItemDefinition& item : room.items) {
        if (std::find(types.begin(), types.end(), item.type) != types.end()) {
            result.push_back(&item);
        }
    }
    return result;
}

} // namespace tw
