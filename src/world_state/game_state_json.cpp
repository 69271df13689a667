// Writing and reading the saved members of the game state.
#include "world_state/game_state_json.h"

#include "support/error_chain.h"
#include "world_state/field_table.h"
#include "world_state/item_in_play_json.h"
#include "world_state/item_state_fields.h"

#include <cmath>
#include <stdexcept>

namespace tw {

namespace {

// Converts the game state to JSON and back, from the whole state down through rooms and entry
// snapshots to single items. Characters are keyed by their enum names in both directions. A room
// is rebuilt from the campaign's definition of its id, with the saved items and counters laid over
// it. Reading replaces one member of the state after another, so a failure partway leaves the
// earlier ones replaced; createGameState therefore reads into a local state.
Json teleportingToJson(const std::optional<Teleporting>& teleporting) {
    if (!teleporting) {
        return nullptr;
    }
    return {{"phase", std::string(enumName(teleporting->phase))},
            {"otherRoom", teleporting->otherRoom},
            {"startRoomTime", teleporting->startRoomTime}};
}

// Null stands for not teleporting, matching what teleportingToJson writes for an empty optional.
std::optional<Teleporting> teleportingFromJson(const Json& j) {
    if (j.is_null()) {
        return std::nullopt;
    }
    return Teleporting{readValue<TeleportPhase>(requiredMember(j, "phase")),
                       readValue<std::string>(requiredMember(j, "otherRoom")),
                       readValue<double>(requiredMember(j, "startRoomTime"))};
}

} // namespace

Json entrySnapshotToJson(const EntrySnapshot& s) {
    return {{"box", JsonCodec<Box>::write(s.box)},
            {"facing", JsonCodec<Xyz>::write(s.facing)},
            {"autoWalk", s.autoWalk},
            {"action", std::string(enumName(s.action))},
            {"teleporting", teleportingToJson(s.teleporting)},
            {"vels", VelsCodec::write(s.vels)},
            {"jumped", s.jumped},
            {"jumpStartZ", s.jumpStartZ},
            {"visualFacingVector", JsonCodec<Xyz>::write(s.visualFacingVector)}};
}

EntrySnapshot entrySnapshotFromJson(const Json& j) {
    EntrySnapshot s;
    s.box = readValue<Box>(requiredMember(j, "box"));
    s.facing = readValue<Xyz>(requiredMember(j, "facing"));
    s.autoWalk = readValue<bool>(requiredMember(j, "autoWalk"));
    s.action = readValue<CharacterAction>(requiredMember(j, "action"));
    // This is the one member with a fallback: a snapshot without it reads as not teleporting.
    s.teleporting = teleportingFromJson(j.value("teleporting", Json(nullptr)));
    VelsCodec::read(s.vels, requiredMember(j, "vels"));
    s.jumped = readValue<bool>(requiredMember(j, "jumped"));
    s.jumpStartZ = readValue<double>(requiredMember(j, "jumpStartZ"));
    s.visualFacingVector = readValue<Xyz>(requiredMember(j, "visualFacingVector"));
    return s;
}

Json roomStateToJson(const RoomState& room) {
    Json items = Json::object();
    for (const auto& item : room.items) {
        // Items are keyed by id, so two items with one id would leave only the later one in the
        // save.
        items[item->id] = itemInPlayToJson(*item);
    }
    Json out{{"id", room.id}, {"planet", room.planet}};
    // A room without a definition is written without these three members and without `roomJson`.
    if (room.roomJson) {
        const Json& source = room.roomJson->source();
        for (const char* field : {"color", "height", "meta"}) {
            if (source.contains(field)) {
                out[field] = source[field];
            }
        }
        // roomStateFromJson does not read this copy back; it looks the definition up by id.
        out["roomJson"] = source;
    }
    out["items"] = std::move(items);
    out["roomTime"] = room.roomTime;
    out["progression"] = room.progression;
    return out;
}

namespace {

/// Twice as far as any definition may place an item, and as large: no box in play gets beyond this, and one that
/// does (1e308, an infinite size) would make the spatial index and the drawing loop over billions of cells.
constexpr double farthestSavedUnits = 2 * 1024 * 16;

// The limit works out at 32768 units. A position of -32768 passes and 32769 throws; a size may be
// 0 but not negative. Not-a-number fails too, because every comparison with it is false.
void checkSavedBox(const ItemInPlay& item) {
    const Box& b = item.state.box;
    const auto near = [](double v) { return std::abs(v) <= farthestSavedUnits; };
    const auto size = [](double v) { return v >= 0 && v <= farthestSavedUnits; };
    if (!near(b.x) || !near(b.y) || !near(b.z) || !size(b.xd) || !size(b.yd) || !size(b.zd)) {
        throw std::runtime_error("item " + item.id + " has a box beyond any room: " + JsonCodec<Box>::write(b).dump());
    }
}

} // namespace

std::shared_ptr<RoomState> roomStateFromJson(const Json& json, const Campaign& campaign) {
    // Read before the try block because the handler names the room by it; a failure here is not
    // wrapped in that message.
    const std::string id = readValue<std::string>(requiredMember(json, "id"));
    try {
        const RoomDefinition& definition = campaign.requireRoom(id);
        auto room = emptyRoomFrom(definition);
        // The key is not used: the item is built from its own record and the room id.
        for (const auto& [itemId, itemJson] : requiredMember(json, "items").items()) {
            auto item = std::make_unique<ItemInPlay>(itemInPlayFromJson(itemJson, id));
            // The check comes before the item joins the room, so a box out of range never reaches
            // the spatial index filled below.
            checkSavedBox(*item);
            room->items.put(std::move(item));
        }
        // A save without `roomTime` or `progression` keeps the values emptyRoomFrom gave.
        if (json.contains("roomTime")) {
            room->roomTime = readValue<double>(json["roomTime"]);
        }
        if (json.contains("progression")) {
            room->progression = readValue<std::int64_t>(json["progression"]);
        }
        // The index is not saved, so it is filled again from the items once they are all in the
        // room. Timers belong to the room but are left out of the index.
        for (const auto& item : room->items) {
            if (item->type != ItemType::timer) {
                room->spatialIndex.addItem(*item);
            }
        }
        return room;
    } catch (const std::exception&) {
        throwWithCause("could not read room " + id);
    }
}

Json gameStateToJson(const GameState& gameState) {
    Json rooms = Json::object();
    Json entries = Json::object();
    // Characters without a room or a snapshot get no key. While the two are joined, for example,
    // `characterRooms` has only "tibbitWendle".
    for (CharacterName name : allCharacterNames) {
        const std::string key(enumName(name));
        if (const auto& room = gameState.roomOf(name)) {
            rooms[key] = roomStateToJson(*room);
        }
        if (const auto& entry = gameState.entryState[static_cast<std::size_t>(name)]) {
            entries[key] = entrySnapshotToJson(*entry);
        }
    }
    Json collected = Json::object();
    for (const auto& [roomId, ids] : gameState.pickupsCollected) {
        collected[roomId] = JsonCodec<IdSet>::write(ids);
    }
    Json out{{"targetCameraAngle", JsonCodec<Xy>::write(gameState.targetCameraAngle)},
             {"characterRooms", std::move(rooms)},
             {"currentCharacterName", std::string(enumName(gameState.currentCharacterName))},
             {"entryState", std::move(entries)},
             {"gameTime", gameState.gameTime},
             {"pickupsCollected", std::move(collected)}};
    if (gameState.previousPlayable) {
        out["previousPlayable"] = std::string(enumName(*gameState.previousPlayable));
    }
    return out;
}

namespace {
// Throwing on an unknown name means that the result can index the three-slot arrays directly.
CharacterName characterKey(const std::string& key) {
    const auto name = parseEnum<CharacterName>(key);
    if (!name) {
        throw std::runtime_error("unknown character " + key);
    }
    return *name;
}
} // namespace

void readGameStateJson(GameState& gameState, const Json& json, const Campaign& campaign) {
    if (!json.is_object()) {
        throw std::runtime_error("the saved game state is not a record");
    }
    if (json.contains("characterRooms")) {
        // The rooms start out null and replace the whole array, so a character the save gives no
        // room ends up with none, whatever the state held before.
        std::array<std::shared_ptr<RoomState>, 3> rooms;
        for (const auto& [key, roomJson] : json["characterRooms"].items()) {
            const CharacterName name = characterKey(key);
            const auto& tibbitRoom = rooms[static_cast<std::size_t>(CharacterName::tibbit)];
            // A room both separate characters stand in is saved twice; in play it is one room.
            if (name == CharacterName::wendle && tibbitRoom &&
                tibbitRoom->id == readValue<std::string>(requiredMember(roomJson, "id"))) {
                // Only the id of the second copy is read here; its items are ignored in favour of
                // tibbit's room.
                rooms[static_cast<std::size_t>(name)] = tibbitRoom;
            } else {
                rooms[static_cast<std::size_t>(name)] = roomStateFromJson(roomJson, campaign);
            }
        }
        const auto& tibbitRoom = rooms[static_cast<std::size_t>(CharacterName::tibbit)];
        auto& wendleRoom = rooms[static_cast<std::size_t>(CharacterName::wendle)];
        // The loop can share the room only if tibbit's key came first. If wendle's came first,
        // both were built as separate rooms, and wendle's is dropped here for tibbit's. Without
        // this, a change to the room made through one character would not be seen by the other.
        if (tibbitRoom && wendleRoom && tibbitRoom != wendleRoom && tibbitRoom->id == wendleRoom->id) {
            wendleRoom = tibbitRoom;
        }
        gameState.characterRooms = std::move(rooms);
    }
    if (json.contains("currentCharacterName")) {
        gameState.currentCharacterName = characterKey(readValue<std::string>(json["currentCharacterName"]));
    }
    if (json.contains("entryState")) {
        // As with the rooms, the saved set replaces the old one whole, so no snapshot from the
        // earlier state stays behind.
        std::array<std::optional<EntrySnapshot>, 3> entries;
        for (const auto& [key, entry] : json["entryState"].items()) {
            entries[static_cast<std::size_t>(characterKey(key))] = entrySnapshotFromJson(entry);
        }
        gameState.entryState = std::move(entries);
    }
    if (json.contains("gameTime")) {
        gameState.gameTime = readValue<double>(json["gameTime"]);
    }
    if (json.contains("pickupsCollected")) {
        std::map<std::string, IdSet, std::less<>> collected;
        for (const auto& [roomId, ids] : json["pickupsCollected"].items()) {
            collected[roomId] = readValue<IdSet>(ids);
        }
        gameState.pickupsCollected = std::move(collected);
    }
    // An explicit null is treated like a missing member and leaves the current value alone.
    if (json.contains("previousPlayable") && !json["previousPlayable"].is_null()) {
        gameState.previousPlayable = characterKey(readValue<std::string>(json["previousPlayable"]));
    }
    // Unlike the members above, a missing angle does not keep the current value: it goes back to
    // (1, 0), the member's default.
    gameState.targetCameraAngle =
        json.contains("targetCameraAngle") ? readValue<Xy>(json["targetCameraAngle"]) : Xy{1, 0};
}

} // namespace tw
