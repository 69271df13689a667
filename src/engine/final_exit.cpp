// Escaping through the final door: the character leaves its room and the game, and the store hears who is
// free and whether the game is over.
#include "engine/final_exit.h"

#include "engine/simulation.h"
#include "world_state/room_entry.h"

namespace tw {

namespace {

void gameOver(Simulation& sim) {
    sim.dispatch(game_event::GameOver{false});
}

} // namespace

void reachFreedom(Simulation& sim, RoomState& room, ItemInPlay& character) {
    GameState& gameState = sim.gameState;
    const CharacterName name = *characterNameOfType(character.type);
    removeItemFromRoom(room, character);
    gameState.roomOf(name).reset();
    if (name == CharacterName::tibbitWendle) {
        sim.dispatch(game_event::CharacterReachesFreedom{CharacterName::tibbit});
        sim.dispatch(game_event::CharacterReachesFreedom{CharacterName::wendle});
        gameOver(sim);
        return;
    }
    sim.dispatch(game_event::CharacterReachesFreedom{name});
    const CharacterName other = name == CharacterName::tibbit ? CharacterName::wendle : CharacterName::tibbit;
    if (gameState.roomOf(other)) {
        gameState.currentCharacterName = other;
    } else {
        gameOver(sim);
    }
}

} // namespace tw
