// Creating the game state for a new game or from a saved game.
#include "world_state/game_state_creation.h"

#include "support/error_chain.h"
#include "world_state/game_state_json.h"

namespace tw {

namespace {

// Builds a game state either by entering the campaign's starting rooms or by reading a save over a
// copy of the present state. Both paths fill a local state, which is moved into the caller's
// object only when complete. A level-select room change, if asked for, then runs on that installed
// state.
struct StartingRooms {
    const RoomDefinition* tibbit = nullptr;
    const RoomDefinition* wendle = nullptr;
};

// Each character may start only once in the whole campaign: a second player item for it throws,
// even in the same room. One character may be missing, but not both.
StartingRooms findStartingRooms(const Campaign& campaign) {
    StartingRooms starts;
    for (const RoomDefinition& room : campaign.rooms) {
        for (const ItemDefinition* player : itemsOfTypes(room, {ItemType::player})) {
            const auto which = configOf<PlayerConfig>(*player).which;
            const RoomDefinition*& slot = which == PlayerCharacter::tibbit ? starts.tibbit : starts.wendle;
            if (slot) {
                throw std::runtime_error("Campaign has duplicate starting rooms for " + std::string(enumName(which)));
            }
            slot = &room;
        }
    }
    if (!starts.tibbit && !starts.wendle) {
        throw std::runtime_error("couldn't find either tibbit or wendle in campaign");
    }
    return starts;
}

GameState newGame(const CreateGameStateInputs& inputs) {
    const StartingRooms starts = findStartingRooms(*inputs.campaign);
    GameState state;
    state.inputStateTracker = inputs.inputStateTracker;
    // A campaign with only a wendle start gives wendle, even when playAsWendle is false.
    state.currentCharacterName = inputs.playAsWendle || !starts.tibbit ? CharacterName::wendle : CharacterName::tibbit;

    const auto enter = [&](const RoomDefinition& room) {
        RoomEntryInputs entry;
        entry.room = &room;
        entry.progress = inputs.progress;
        entry.settings = inputs.settings;
        entry.isNewGame = true;
        entry.castLampBeams = inputs.castLampBeams;
        return enterRoom(entry);
    };
    if (starts.tibbit) {
        state.roomOf(CharacterName::tibbit) = enter(*starts.tibbit);
    }
    if (starts.wendle) {
        // When both start in one room they must share its RoomState; entering it twice would put
        // them in two separate rooms.
        state.roomOf(CharacterName::wendle) =
            starts.wendle == starts.tibbit ? state.roomOf(CharacterName::tibbit) : enter(*starts.wendle);
    }
    // Snapshots are taken from the placed items, so both rooms must have been entered first.
    for (CharacterName name : {CharacterName::tibbit, CharacterName::wendle}) {
        if (const ItemInPlay* character = playableItem(state, name)) {
            state.entryOf(name) = entrySnapshotOf(*character);
        }
    }
    return state;
}

} // namespace

GameState& createGameState(const CreateGameStateInputs& inputs, GameState& into) {
    try {
        GameState created;
        if (inputs.savedGame) {
            // Reading leaves members the save lacks alone, so the present state supplies them.
            created = into;
            readGameStateJson(created, *inputs.savedGame, *inputs.campaign);
            created.inputStateTracker = inputs.inputStateTracker;
        } else {
            created = newGame(inputs);
        }
        const bool levelSelect = !inputs.savedGame && inputs.levelSelectRoomId &&
                                 inputs.campaign->findRoom(*inputs.levelSelectRoomId) != nullptr;
        // The callback below works on `into`, so the new state has to be in place before it runs.
        into = std::move(created);
        // Selecting the room the character starts in anyway changes nothing (and is no room change).
        const RoomState* startRoom = currentRoom(into);
        const bool alreadyThere = startRoom != nullptr && levelSelect && startRoom->id == *inputs.levelSelectRoomId;
        if (levelSelect && !alreadyThere && inputs.levelSelect) {
            inputs.levelSelect(into, *inputs.levelSelectRoomId);
        }
        return into;
    } catch (const std::exception&) {
        throwWithCause("failed to load game state");
    }
}

} // namespace tw
