// teleportStep: a jump on an active teleporter starts the "out" phase; stepping off cancels it; after it the
// character changes room (or moves within the room) and shows the "in" phase.
#include "engine/teleporting.h"

#include "engine/characters/character_input.h"
#include "engine/characters/jumping.h"
#include "engine/room_change.h"
#include "engine/simulation.h"
#include "engine/standing_maintenance.h"

namespace tw {

namespace {

/// What the character really stands on when that is a teleporter that works now.
ItemInPlay* activeTeleporterUnder(const Simulation& sim, const RoomState& room, const ItemInPlay& character) {
    ItemInPlay* support = standingOn(room, character);
    if (!support || (support->type != ItemType::teleporter && support->type != ItemType::portableTeleporter)) {
        return nullptr;
    }
    return isActiveTeleporter(sim, *support) ? support : nullptr;
}

} // namespace

void teleportBehaviour(const ItemTick& tick, MechanicResults&) {
    ItemInPlay& character = tick.item;
    PlayableFields& fields = *playableFields(character);
    // A dying character does not teleport; losing the life restores its teleport from the entry snapshot.
    if (fields.action == CharacterAction::death) {
        return;
    }
    RoomState& room = tick.room;
    ItemInPlay* teleporter = activeTeleporterUnder(tick.sim, room, character);
    if (!fields.teleporting) {
        if (teleporter && isPressed(actionPress(tick.sim.gameState, character, InputAction::jump))) {
            const std::string& toRoom = statePart<TeleporterState>(*teleporter)->toRoom;
            fields.teleporting = Teleporting{TeleportPhase::out, toRoom.empty() ? room.id : toRoom, room.roomTime};
        }
        return;
    }
    const double elapsed = room.roomTime - fields.teleporting->startRoomTime;
    if (fields.teleporting->phase == TeleportPhase::in) {
        if (elapsed >= teleportPhaseMs) {
            fields.teleporting.reset();
        }
        return;
    }
    if (!teleporter) {
        fields.teleporting.reset();
        return;
    }
    if (elapsed < teleportPhaseMs) {
        return;
    }
    const std::string toRoom = fields.teleporting->otherRoom;
    const CharacterName name = *characterNameOfType(character.type);
    fields.teleporting = Teleporting{TeleportPhase::in, room.id, room.roomTime};
    changeCharacterRoom(tick.sim, RoomChange{toRoom, RoomChangeType::teleport, teleporter, name});
    // The "in" phase runs on the clock of the room the character is in now; when the destination gave no
    // arrival point that is still the room it left.
    if (const auto& now = tick.sim.gameState.roomOf(name)) {
        fields.teleporting->startRoomTime = now->roomTime;
    }
}

} // namespace tw
