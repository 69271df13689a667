// Firing: a doughnut flies from one block ahead of the character at the doughnut's ground speed.
#include "engine/characters/firing.h"

#include "engine/characters/character_input.h"
#include "engine/number_text.h"
#include "engine/physics_constants.h"
#include "engine/simulation.h"
#include "engine/vector_math.h"
#include "world_state/item_state_fields.h"
#include "world_state/room_entry.h"

namespace tw {

namespace {

constexpr double fireRepeatMs = 500;

} // namespace

std::optional<MechanicResult> fireBehaviour(const ItemTick& tick) {
    ItemInPlay& character = tick.item;
    TibbitFields* tibbit = tibbitState(character);
    const GameState& gameState = tick.sim.gameState;
    // A character without a tibbit record stops at the first test, so the later ones can use the
    // pointer.
    if (!tibbit || !tibbit->hasHooter || !(tibbit->doughnuts > 0) ||
        !isPressed(actionPress(gameState, character, InputAction::fire))) {
        return std::nullopt;
    }
    // Unit length keeps offset and speed equal in all directions: facing (3, 4, 0) becomes (0.6,
    // 0.8, 0), an offset of (7.2, 9.6, 0).
    const Xyz direction = unit(playableFields(character)->facing);
    Xyz corner = character.state.box.position() + direction * 12;
    // The joined box starts at wendle's feet, so the shot is raised by 12 to leave from tibbit's
    // half.
    if (character.type == ItemType::tibbitWendle) {
        corner.z += 12;
    }
    // The room time in the id tells one character's shots apart.
    auto doughnut = newItemInPlay("firedDoughnut/" + character.id + "/" + numberText(tick.room.roomTime),
                                  ItemType::firedDoughnut, boxAt(corner, {12, 12, 12}));
    doughnut->config = ItemConfig{FiredDoughnutConfig{}};
    doughnut->state.disappearing = Disappearing{DisappearOn::touch, std::nullopt};
    doughnut->state.vels.set(VelocityKind::fired, direction * *groundSpeed(ItemType::firedDoughnut));
    doughnut->shadowCastTexture = ShadowCastTexture{"shadow.smallRound"};
    addItemToRoom(tick.room, std::move(doughnut));
    // Room, count and input are changed directly here, so there is no result left to return.
    tibbit->doughnuts -= 1;
    markInputHandled(gameState, InputAction::fire, fireRepeatMs);
    return std::nullopt;
}

} // namespace tw
