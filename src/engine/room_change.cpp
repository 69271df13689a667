// changeCharacterRoom for portals, teleports and level selects: build or share the destination, place the
// character at the destination portal or the teleport's arrival point, walk it in through a doorway, snapshot
// it and tell the store.
#include "engine/room_change.h"

#include "engine/final_exit.h"
#include "engine/move_item.h"
#include "engine/number_text.h"
#include "engine/room_boxes.h"
#include "engine/room_building.h"
#include "engine/simulation.h"
#include "engine/teleport_arrival.h"
#include "engine/touch_dispatcher.h"
#include "engine/vector_math.h"
#include "support/error_chain.h"
#include "world_state/item_state_fields.h"
#include "world_state/room_entry.h"
#include "world_state/standing.h"

#include <stdexcept>

namespace tw {

namespace {

// Used when the destination of a level select has no portal at all to arrive by.
constexpr Xyz levelSelectFallback{16, 16, 96};
constexpr int walkInSteps = 16;
constexpr double walkInStepMs = 16;

bool isHorizontal(const PortalConfig& portal) {
    return portal.direction.z == 0;
}

// Finds the portal to arrive by, or null. A portal change accepts only the exact counterpart,
// while other changes settle for the best portal the room has.
const ItemInPlay* destinationPortal(const RoomState& destination, const RoomState& source, const RoomChange& change) {
    const ItemInPlay* firstHorizontal = nullptr;
    const ItemInPlay* firstUp = nullptr;
    const ItemInPlay* first = nullptr;
    const PortalConfig* sourcePortal = change.sourceItem ? configAs<PortalConfig>(*change.sourceItem) : nullptr;
    for (const auto& owned : destination.items) {
        const PortalConfig* portal = configAs<PortalConfig>(*owned);
        if (owned->type != ItemType::portal || !portal) {
            continue;
        }
        if (change.changeType == RoomChangeType::portal) {
            // The counterpart leads back to the source room, is the named door if the source
            // portal names one, and faces the opposite way: leaving along (1, 0, 0) needs a portal
            // with direction (-1, 0, 0).
            if (sourcePortal && portal->toRoom == source.id &&
                (!sourcePortal->toDoor || owned->jsonItemId == *sourcePortal->toDoor) &&
                portal->direction == sourcePortal->direction * -1) {
                return owned.get();
            }
            continue;
        }
        // A doorway back to the source room wins at once; the candidates below are only
        // remembered, because a later item may still be such a doorway.
        if (isHorizontal(*portal) && portal->toRoom == source.id) {
            return owned.get();
        }
        if (!firstHorizontal && isHorizontal(*portal)) {
            firstHorizontal = owned.get();
        }
        if (!firstUp && portal->direction.z > 0) {
            firstUp = owned.get();
        }
        if (!first) {
            first = owned.get();
        }
    }
    return firstHorizontal ? firstHorizontal : firstUp ? firstUp : first;
}

/// Planets with a door sound of their own; the rest use the plain one.
std::string doorSoundFor(const std::string& planet) {
    return planet == "moonbase" ? "moonbaseDoor" : "door";
}

void addDoorSound(Simulation& sim, RoomState& room, const Xyz& at) {
    auto sound = newItemInPlay("doorEntry/" + numberText(sim.gameState.gameTime), ItemType::soundEffect, boxAt(at, {}));
    sound->config = SoundEffectConfig{doorSoundFor(room.planet), room.planet == "moonbase" ? 0.3 : 1, 1};
    sound->state.typeState = SoundEffectState{};
    addItemToRoom(room, std::move(sound));
}

void walkInThroughDoorway(Simulation& sim, RoomState& room, ItemInPlay& character, const PortalConfig& portal) {
    PlayableFields& fields = *playableFields(character);
    fields.autoWalk = true;
    fields.facing = portal.direction * -1;
    fields.visualFacingVector = fields.facing;
    if (fields.action == CharacterAction::idle) {
        fields.action = CharacterAction::moving;
    }
    // The character is first set back 16 steps outside the arrival point, then walks the same
    // distance in, so an unhindered walk ends exactly on that point after 16 × 16 = 256 ms of
    // movement. Using moveItem rather than placing it directly lets touches on the way take
    // effect.
    setBox(room, character, movedBox(character.state.box, portal.direction * walkInSteps));
    // A touch during the walk can take the character out of this room, so membership is checked
    // again before each step.
    for (int step = 0; step < walkInSteps && isInRoom(room, character); ++step) {
        moveItem({character, portal.direction * -1, sim, room, walkInStepMs, dispatchTouch, true});
    }
}

// Keeps the entry snapshots of the joined character and of the two single ones from standing side
// by side. When the joined character arrives, both single entries go.
void updateEntryStates(GameState& gameState, CharacterName name) {
    if (name == CharacterName::tibbitWendle) {
        gameState.entryOf(CharacterName::tibbit).reset();
        gameState.entryOf(CharacterName::wendle).reset();
        return;
    }
    auto& joinedEntry = gameState.entryOf(CharacterName::tibbitWendle);
    const CharacterName other = name == CharacterName::tibbit ? CharacterName::wendle : CharacterName::tibbit;
    // After a split, the one that stays behind inherits the joined entry if it has none of its
    // own. If tibbitWendle entered a room and tibbit then leaves alone, wendle's entry becomes the
    // joined one before that is cleared.
    if (!gameState.entryOf(other) && joinedEntry) {
        gameState.entryOf(other) = joinedEntry;
    }
    joinedEntry.reset();
}

/// Where the traveller is measured from: the portal's point, the top of the teleporter, or nowhere.
Xyz offsetFromSource(const ItemInPlay& character, const RoomChange& change) {
    if (!change.sourceItem) {
        return {};
    }
    const Xyz corner = character.state.box.position();
    const Box& source = change.sourceItem->state.box;
    if (change.changeType == RoomChangeType::portal) {
        // Keeping the distance from the portal's point preserves an off-centre crossing. With that
        // point at (0, 40, 0) and the character at (0, 43, 0), the offset is (0, 3, 0), which is
        // added to the destination portal's point on arrival.
        return corner - (source.position() + configAs<PortalConfig>(*change.sourceItem)->relativePoint);
    }
    if (change.changeType == RoomChangeType::teleport) {
        return corner - (source.position() + Xyz{0, 0, source.zd});
    }
    return {};
}

// Standing is ended while the character is still in the source room, before ownership passes to
// the destination. Callers should go on with the returned reference.
ItemInPlay& moveInto(RoomState& source, RoomState& destination, ItemInPlay& character, const Xyz& at) {
    stopStanding(character, source);
    auto moving = takeItemFromRoom(source, character);
    return addItemToRoom(destination, std::move(moving), at);
}

ItemInPlay& placeAtDestinationPortal(Simulation& sim, RoomState& source,
                                     const std::shared_ptr<RoomState>& destinationRoom, ItemInPlay& character,
                                     const RoomChange& change, const Xyz& offset) {
    RoomState& destination = *destinationRoom;
    const ItemInPlay* portalItem = destinationPortal(destination, source, change);
    // Only a portal change insists on a counterpart, and it fails before the character is taken
    // out of its room. A level select goes on with the fallback point.
    if (!portalItem && change.changeType == RoomChangeType::portal) {
        throw std::runtime_error("trying to move " + character.id + " from " + source.id + " --to-> " + destination.id +
                                 " but no destination portal found to locate with");
    }
    Xyz arrival = levelSelectFallback;
    const PortalConfig* portal = portalItem ? configAs<PortalConfig>(*portalItem) : nullptr;
    if (portal) {
        // For a level select the offset is zero, so the character arrives exactly at the portal's
        // point.
        arrival = portalItem->state.box.position() + portal->relativePoint + offset;
        // Coming up through a floor the traveller needs to clear it.
        if (change.changeType == RoomChangeType::portal &&
            configAs<PortalConfig>(*change.sourceItem)->direction.z > 0) {
            arrival.z += blockSize.z;
        }
    }
    ItemInPlay& arrived = moveInto(source, destination, character, arrival);
    // Set before walking in: what the doorway touches may look up the character's room.
    sim.gameState.roomOf(change.character) = destinationRoom;
    // Arrivals through a floor or ceiling, or at the fallback point, get neither the walk nor the
    // door sound.
    if (portal && isHorizontal(*portal)) {
        walkInThroughDoorway(sim, destination, arrived, *portal);
        addDoorSound(sim, destination, arrived.state.box.position());
    }
    return arrived;
}

} // namespace

RoomState& changeCharacterRoom(Simulation& sim, const RoomChange& change) {
    GameState& gameState = sim.gameState;
    const CharacterName name = change.character;
    const std::string characterId(enumName(name));
    // Holding a shared pointer of its own keeps the source room alive after the game state's entry
    // for this character is switched to the destination.
    const std::shared_ptr<RoomState> source = gameState.roomOf(name);
    if (!source) {
        throw std::runtime_error(characterId + " is not in a room on the gameState");
    }
    // A teleporter may lead to another spot in its own room; portals and level selects may not.
    if (change.toRoomId == source->id && change.changeType != RoomChangeType::teleport) {
        throw std::runtime_error("Can't move " + characterId + " to the same room \"" + change.toRoomId + "\"");
    }
    ItemInPlay* character = source->items.find(characterId);
    if (!character) {
        throw std::runtime_error(characterId + " is not in a room on the gameState");
    }
    // Measured before the move, while the character's position still relates to the source item.
    const Xyz offset = offsetFromSource(*character, change);
    // A room whose definition is broken fails below with its own reason.
    if (!sim.campaign.findRoom(change.toRoomId) && !sim.campaign.brokenRooms.contains(change.toRoomId)) {
        throw std::runtime_error("room " + change.toRoomId + " does not exist in campaign");
    }

    std::shared_ptr<RoomState> destination;
    if (change.toRoomId == source->id) {
        destination = source;
    } else {
        // If the other character is already in the destination, its live room is shared so that
        // both play in one state; building afresh would split them between two copies. The joined
        // character never shares, since it stands for both.
        for (CharacterName other : {CharacterName::tibbit, CharacterName::wendle}) {
            const auto& otherRoom = gameState.roomOf(other);
            if (other != name && name != CharacterName::tibbitWendle && otherRoom && otherRoom->id == change.toRoomId) {
                destination = otherRoom;
            }
        }
        if (!destination) {
            destination = buildRoomInPlay(sim, sim.campaign.requireRoom(change.toRoomId), source->planet);
        }
    }

    // What wendle carries stays behind, put down where the character stood. A teleport within one
    // room keeps it in hand.
    if (destination != source) {
        if (WendleFields* wendle = wendleState(*character); wendle && wendle->carrying) {
            addItemToRoom(*source, std::make_unique<ItemInPlay>(wendle->carrying.release()),
                          character->state.box.position());
        }
    }
    // Pending movement and standing records refer to the source room's items and clock, so they
    // are cleared before the character enters a room with a time of its own.
    FreeItemState& free = *character->state.free;
    free.latentMovement.clear();
    free.previousStandingOn.reset();
    free.standingOnUntilRoomTime = neverTime;
    character->state.stoodOnUntilRoomTime = neverTime;
    vanishHushPuppiesFor(*destination, character->type);
    // An item already under this character's id must go before the traveller is added under the
    // same id. Within one room that item is the traveller itself, hence the test.
    if (destination != source) {
        if (ItemInPlay* stale = destination->items.find(characterId)) {
            removeItemFromRoom(*destination, *stale);
        }
    }

    ItemInPlay* placed = character;
    if (change.changeType == RoomChangeType::teleport) {
        if (const auto arrival = teleportArrivalPoint(*destination, *change.sourceItem, *character, offset)) {
            // moveInto does not touch the game state, so the character's room is recorded here;
            // placeAtDestinationPortal does this itself.
            placed = &moveInto(*source, *destination, *character, *arrival);
            gameState.roomOf(name) = destination;
        }
    } else {
        placed = &placeAtDestinationPortal(sim, *source, destination, *character, change, offset);
    }

    // The snapshot is taken after placing and walking in, so it holds the character as it stands
    // inside. Teleports within a room keep the earlier entry.
    if (destination != source) {
        gameState.entryOf(name) = entrySnapshotOf(*placed);
    }
    updateEntryStates(gameState, name);
    sim.dispatch(game_event::RoomExplored{destination->id});
    sim.dispatch(game_event::CharacterRoomChange{*characterNameOfType(placed->type), destination->id});
    sim.events.saveGame();
    return *destination;
}

void onPortalTouch(const Touch& touch) {
    const ItemInPlay& character = touch.movingItem;
    const PortalConfig* portal = configAs<PortalConfig>(touch.touchedItem);
    const auto name = characterNameOfType(character.type);
    // Only movement with a part along the portal's outward direction counts. For direction (1, 0,
    // 0), a movement of (0, 2, 0) gives 0 and is ignored. Walking in moves against the direction
    // and gives a negative value, so an arriving character is not sent straight back.
    if (!portal || !name || dot(portal->direction, touch.movementVector) <= 0 ||
        playableFields(character)->action == CharacterAction::death) {
        return;
    }
    // The final room is handled before changeCharacterRoom, so it needs no counterpart portal and
    // no lookup in the campaign.
    if (portal->toRoom == finalRoomId) {
        reachFreedom(touch.sim, touch.room, touch.movingItem);
        return;
    }
    changeCharacterRoom(touch.sim, RoomChange{portal->toRoom, RoomChangeType::portal, &touch.touchedItem, *name});
}

void levelSelectRoomChange(Simulation& sim, const std::string& roomId) {
    // With no character to control there is nobody to move, and the request is dropped quietly
    // instead of reaching the exceptions in changeCharacterRoom.
    if (!currentPlayable(sim.gameState)) {
        return;
    }
    changeCharacterRoom(sim,
                        RoomChange{roomId, RoomChangeType::levelSelect, nullptr, sim.gameState.currentCharacterName});
}

} // namespace tw
