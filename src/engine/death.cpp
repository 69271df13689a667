// The death rule: the character's action becomes "death" with an expiry; the tick's removal of expired
// items then costs it the life (lives.h).
#include "engine/death.h"

#include "engine/characters/abilities.h"
#include "engine/simulation.h"
#include "world_state/item_in_play_json.h"

#include <memory>

namespace tw {

namespace {

// Starts a character's death and gathers the life counts reported with it. startDying changes the
// item first, then dispatches a copy of it, then asks for a save, so both come after the death
// action is set. deathMenuParam reads the dying character's lives from the item itself and the
// other's from the game state, where a character without fields counts as 0.
Count livesOf(const GameState& gameState, CharacterName name) {
    const CharacterFields* fields = characterState(gameState, name);
    return fields ? fields->lives : 0;
}

} // namespace

game_event::DeathMenuParam deathMenuParam(const GameState& gameState, const ItemInPlay& dying) {
    const CharacterName name = *characterNameOfType(dying.type);
    Count tibbitLives = 0;
    Count wendleLives = 0;
    if (name == CharacterName::tibbitWendle) {
        tibbitLives = tibbitState(dying)->lives;
        wendleLives = wendleState(dying)->lives;
    } else if (name == CharacterName::tibbit) {
        tibbitLives = tibbitState(dying)->lives;
        wendleLives = livesOf(gameState, CharacterName::wendle);
    } else {
        wendleLives = wendleState(dying)->lives;
        tibbitLives = livesOf(gameState, CharacterName::tibbit);
    }
    return {name, tibbitLives, wendleLives};
}

void startDying(const Touch& touch) {
    ItemInPlay& character = touch.movingItem;
    PlayableFields* fields = playableFields(character);
    // The action stays death after the first touch, so further touches neither postpone the expiry
    // nor dispatch a second lost life.
    if (!fields || fields->action == CharacterAction::death || hasShield(character) || recentlyDied(character)) {
        return;
    }
    fields->action = CharacterAction::death;
    // Measured in the room's own time: dying at 1000 expires at 1720.
    character.state.expires = touch.room.roomTime + deathAnimationMs;
    Simulation& sim = touch.sim;
    sim.dispatch(
        game_event::LostLife{std::make_shared<const ItemInPlay>(character), deathMenuParam(sim.gameState, character)});
    sim.events.saveGame();
}

} // namespace tw
