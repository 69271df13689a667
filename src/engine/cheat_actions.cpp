// The cheats' summons and lives poke, on the same room changes, item factory and joining as play uses.
#include "engine/cheat_actions.h"

#include "engine/characters/combine.h"
#include "engine/room_change.h"
#include "engine/standing_maintenance.h"
#include "world_state/create_item_in_room.h"
#include "world_state/hashes.h"
#include "world_state/room_entry.h"
#include "world_state/standing.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace tw {

namespace {

// Brings characters into the controlled character's room, builds items from a fixed table above
// it, and changes its lives. Character summons go through changeCharacterRoom. A pair not yet in
// play is made by bringing both halves to one room, merging them there and moving the result on.
// Item summons look up the table by name and pass a copy of its config to createItemInRoom. A
// refused character summons comes back as text, while a refused item summons throws.
constexpr std::string_view joiningRoomId = "finalroom";
constexpr double summonHeight = 2 * blockSize.z;

struct Summonable {
    std::string name;
    ItemType type;
    Json config;
};

// Built once, on first use, and shared from then on. The order of the rows is the order
// summonableItemNames returns, and each name must be unique because summonItem takes the first
// match.
const std::vector<Summonable>& summonables() {
    static const std::vector<Summonable> table = [] {
        std::vector<Summonable> list{
            {"portableBlock", ItemType::portableBlock, {{"style", "cube"}}},
            {"ball", ItemType::ball, Json::object()},
            {"spring", ItemType::spring, Json::object()},
            {"dalek",
             ItemType::monster,
             {{"which", "dalek"}, {"activated", "on"}, {"movement", "patrol-randomly-diagonal"}}},
            {"turtle",
             ItemType::monster,
             {{"which", "turtle"}, {"activated", "on"}, {"movement", "clockwise"}, {"startDirection", "towards"}}},
            {"skiHead",
             ItemType::monster,
             {{"which", "skiHead"}, {"activated", "on"}, {"movement", "clockwise"}, {"startDirection", "towards"}}},
            {"emperorsGuardian",
             ItemType::monster,
             {{"which", "emperorsGuardian"},
              {"activated", "on"},
              {"movement", "towards-analogue-unless-planet-crowns"}}},
            {"bag", ItemType::pickup, {{"gives", "bag"}}},
            {"hooter", ItemType::pickup, {{"gives", "hooter"}}},
            {"doughnuts", ItemType::pickup, {{"gives", "doughnuts"}}},
        };
        // The planet goes into both the name and the config: "safari" gives the row
        // "crown.safari", so the five crowns share a type and still differ in the lookup.
        for (const char* planet : {"grimhold", "sandmere", "inkdeep", "penitentiary", "safari"}) {
            list.push_back(
                {std::string("crown.") + planet, ItemType::pickup, {{"gives", "crown"}, {"planet", planet}}});
        }
        for (const char* gives : {"extra-life", "shield", "fast", "jumps", "reincarnation"}) {
            list.push_back({gives, ItemType::pickup, {{"gives", gives}}});
        }
        return list;
    }();
    return table;
}

/// A level-select room change of one character; nothing when it is already in the room.
void moveCharacterTo(Simulation& sim, CharacterName name, const std::string& roomId) {
    const std::shared_ptr<RoomState>& room = sim.gameState.roomOf(name);
    // An empty pointer means the character is not in play, and then nothing moves. Callers that
    // need to report this test roomOf themselves first.
    if (room && room->id != roomId) {
        changeCharacterRoom(sim, RoomChange{roomId, RoomChangeType::levelSelect, nullptr, name});
    }
}

/// Both halves, already in one room, become the joined character where wendle stands.
void joinWhereWendleIs(Simulation& sim) {
    GameState& gameState = sim.gameState;
    // The shared pointer is copied, not referenced, because clearing characterRooms below drops
    // the game state's own hold on the room, which must survive until it is stored again for the
    // pair.
    std::shared_ptr<RoomState> room = gameState.roomOf(CharacterName::wendle);
    ItemInPlay* tibbit = room->items.find("tibbit");
    ItemInPlay* wendle = room->items.find("wendle");
    if (!tibbit || !wendle) {
        throw std::runtime_error("tibbit and wendle are not both in room \"" + room->id + "\" to be joined");
    }
    // previousPlayable has to name one of the halves, so if the pair is already the current
    // character, tibbit stands in.
    const CharacterName previous = gameState.currentCharacterName == CharacterName::tibbitWendle
                                       ? CharacterName::tibbit
                                       : gameState.currentCharacterName;
    // The joined item is built while both halves still exist, since it is made from them; after
    // that they can be taken out of the room.
    auto joined = combinePlayables(*tibbit, *wendle, previous);
    removeItemFromRoom(*room, *tibbit);
    removeItemFromRoom(*room, *wendle);
    ItemInPlay& added = addItemToRoom(*room, std::move(joined));
    // The support is looked for after the halves are gone, so the pair cannot end up standing on
    // one of them. With no support found it starts unsupported.
    if (ItemInPlay* support = findSupportInRoom(sim, *room, added)) {
        startStanding(added, *support);
    }
    gameState.previousPlayable = previous;
    gameState.currentCharacterName = CharacterName::tibbitWendle;
    // All the room slots are emptied before the pair's is filled, so neither half stays in play
    // beside the joined character.
    gameState.characterRooms = {};
    gameState.roomOf(CharacterName::tibbitWendle) = std::move(room);
}

// Taking 5 from 2 gives -3, which is raised to 0. An infinite count is skipped, which also keeps
// an infinite negative delta from turning it into NaN.
void addTo(Count& count, double delta) {
    if (!std::isinf(count)) {
        count = std::max(0.0, count + delta);
    }
}

} // namespace

std::optional<std::string> summonCharacter(Simulation& sim, CharacterName name) {
    GameState& gameState = sim.gameState;
    const RoomState* current = currentRoom(gameState);
    if (!current) {
        return "can't summon " + std::string(enumName(name)) + " when no character is in play";
    }
    // The id is copied before anyone moves: the controlled character may itself be sent to the
    // joining room, and currentRoom would then no longer give the room the summons was made from.
    const std::string target = current->id;
    if (name != CharacterName::tibbitWendle) {
        if (!gameState.roomOf(name)) {
            return "can't summon " + std::string(enumName(name)) + " who is not in the game";
        }
        moveCharacterTo(sim, name, target);
        return std::nullopt;
    }
    // A pair already in play needs no joining, and its halves have no rooms of their own to be
    // moved from.
    if (gameState.roomOf(CharacterName::tibbitWendle)) {
        moveCharacterTo(sim, CharacterName::tibbitWendle, target);
        return std::nullopt;
    }
    if (!gameState.roomOf(CharacterName::tibbit) || !gameState.roomOf(CharacterName::wendle)) {
        return std::string("cant summon tibbitWendle - one of the individuals is not in the game");
    }
    // Joined away from the rooms they were in; a campaign without the final room joins them where they are
    // summoned to.
    const std::string joiningRoom = sim.campaign.findRoom(joiningRoomId) ? std::string(joiningRoomId) : target;
    // Both halves are moved, wherever they start, because joinWhereWendleIs looks for tibbit in
    // wendle's room and throws if it is not there.
    for (const CharacterName half : {CharacterName::tibbit, CharacterName::wendle}) {
        moveCharacterTo(sim, half, joiningRoom);
    }
    joinWhereWendleIs(sim);
    // This must follow the join, as the pair has no room before it. When the joining room was the
    // target itself, the pair is already there and this does nothing.
    moveCharacterTo(sim, CharacterName::tibbitWendle, target);
    return std::nullopt;
}

const std::vector<std::string>& summonableItemNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const Summonable& summonable : summonables()) {
            list.push_back(summonable.name);
        }
        return list;
    }();
    return names;
}

ItemInPlay& summonItem(Simulation& sim, std::string_view name, int serial) {
    const auto& table = summonables();
    const auto found =
        std::find_if(table.begin(), table.end(), [&](const Summonable& summonable) { return summonable.name == name; });
    // The name is checked before the character, so an unknown name throws even when nobody is in
    // play.
    if (found == table.end()) {
        throw std::runtime_error("there is no summonable item \"" + std::string(name) + "\"");
    }
    const ItemInPlay* character = currentPlayable(sim.gameState);
    RoomState* room = currentRoom(sim.gameState);
    if (!character || !room) {
        throw std::runtime_error("can't summon " + std::string(name) + " without a character in play");
    }
    // A copy, because the table is shared by later summons and the style below must not be written
    // into it.
    Json config = found->config;
    if (name == "skiHead") {
        // Either look, chosen by the serial's hash so that a replay makes the same one.
        config["style"] = numberHash(serial) < 0.5 ? "greenAndPink" : "starsAndStripes";
    }
    // Height is measured from the top of the character's box, not its base: at z 10 and 20 tall,
    // the item is placed at 30 plus summonHeight.
    const Box& box = character->state.box;
    return createItemInRoom({.gameState = &sim.gameState,
                             .room = room,
                             .type = found->type,
                             .config = std::move(config),
                             .position = {box.x, box.y, box.z + box.zd + summonHeight},
                             .extraIdPart = "cheat" + std::to_string(serial),
                             .progress = &sim.progress});
}

void changeLives(GameState& gameState, double delta) {
    ItemInPlay* character = currentPlayable(gameState);
    if (!character) {
        return;
    }
    // Two separate tests, not an else, because the joined character has both sets of fields; a
    // lone half matches just its own.
    if (TibbitFields* tibbit = tibbitState(*character)) {
        addTo(tibbit->lives, delta);
    }
    if (WendleFields* wendle = wendleState(*character)) {
        addTo(wendle->lives, delta);
    }
}

} // namespace tw
