// changeCharacterRoom for level selects and portals: build or share the destination, place the character at
// the destination portal, walk it in through a doorway, snapshot it and tell the store.
#include "engine/room_change.h"

#include "campaign/item_state_fields.h"
#include "campaign/room_entry.h"
#include "campaign/standing.h"
#include "engine/item_behaviours.h"
#include "engine/move_item.h"
#include "engine/number_text.h"
#include "engine/room_boxes.h"
#include "engine/room_building.h"
#include "engine/simulation.h"
#include "engine/touch_dispatcher.h"
#include "engine/vector_math.h"
#include "support/error_chain.h"

#include <stdexcept>

namespace tw {

namespace {

constexpr Xyz levelSelectFallback{16, 16, 96};
constexpr int walkInSteps = 16;
constexpr double walkInStepMs = 16;
/// The way out of the campaign; reaching it is the characters' escape, not a room change.
constexpr std::string_view finalRoomId = "$$final";

bool isHorizontal(const PortalConfig& portal) {
    return portal.direction.z == 0;
}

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
            if (sourcePortal && portal->toRoom == source.id &&
                (!sourcePortal->toDoor || owned->jsonItemId == *sourcePortal->toDoor) &&
                portal->direction == sourcePortal->direction * -1) {
                return owned.get();
            }
            continue;
        }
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
    setBox(room, character, movedBox(character.state.box, portal.direction * walkInSteps));
    for (int step = 0; step < walkInSteps && isInRoom(room, character); ++step) {
        moveItem({character, portal.direction * -1, sim, room, walkInStepMs, dispatchTouch, true});
    }
}

void updateEntryStates(GameState& gameState, CharacterName name) {
    if (name == CharacterName::tibbitWendle) {
        gameState.entryOf(CharacterName::tibbit).reset();
        gameState.entryOf(CharacterName::wendle).reset();
        return;
    }
    auto& joinedEntry = gameState.entryOf(CharacterName::tibbitWendle);
    const CharacterName other = name == CharacterName::tibbit ? CharacterName::wendle : CharacterName::tibbit;
    if (!gameState.entryOf(other) && joinedEntry) {
        gameState.entryOf(other) = joinedEntry;
    }
    joinedEntry.reset();
}

} // namespace

RoomState& changeCharacterRoom(Simulation& sim, const RoomChange& change) {
    GameState& gameState = sim.gameState;
    const CharacterName name = change.character;
    const std::string characterId(enumName(name));
    const std::shared_ptr<RoomState> source = gameState.roomOf(name);
    if (!source) {
        throw std::runtime_error(characterId + " is not in a room on the gameState");
    }
    if (change.toRoomId == source->id && change.changeType != RoomChangeType::teleport) {
        throw std::runtime_error("Can't move " + characterId + " to the same room \"" + change.toRoomId + "\"");
    }
    ItemInPlay* character = source->items.find(characterId);
    if (!character) {
        throw std::runtime_error(characterId + " is not in a room on the gameState");
    }
    Xyz offset;
    if (change.changeType == RoomChangeType::portal && change.sourceItem) {
        const PortalConfig* portal = configAs<PortalConfig>(*change.sourceItem);
        offset = character->state.box.position() - (change.sourceItem->state.box.position() + portal->relativePoint);
    }
    const RoomDefinition* definition = sim.campaign.findRoom(change.toRoomId);
    if (!definition) {
        throw std::runtime_error("room " + change.toRoomId + " does not exist in campaign");
    }

    std::shared_ptr<RoomState> destination;
    if (change.toRoomId == source->id) {
        destination = source;
    } else {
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

    if (destination != source) {
        if (WendleFields* wendle = wendleState(*character); wendle && wendle->carrying) {
            addItemToRoom(*source, std::make_unique<ItemInPlay>(wendle->carrying.release()),
                          character->state.box.position());
        }
    }
    stopStanding(*character, *source);
    FreeItemState& free = *character->state.free;
    free.latentMovement.clear();
    free.previousStandingOnItemId.reset();
    free.standingOnUntilRoomTime = neverTime;
    character->state.stoodOnUntilRoomTime = neverTime;
    if (name != CharacterName::wendle && touchRules().vanishNow) {
        for (ItemInPlay* item : destination->items.snapshot()) {
            if (item->type == ItemType::hushPuppy && isInRoom(*destination, *item)) {
                touchRules().vanishNow(sim, *destination, *item);
            }
        }
    }
    if (destination != source) {
        if (ItemInPlay* stale = destination->items.find(characterId)) {
            removeItemFromRoom(*destination, *stale);
        }
    }

    const ItemInPlay* portalItem = destinationPortal(*destination, *source, change);
    if (!portalItem && change.changeType == RoomChangeType::portal) {
        throw std::runtime_error("trying to move " + characterId + " from " + source->id + " --to-> " +
                                 destination->id + " but no destination portal found to locate with");
    }
    auto moving = takeItemFromRoom(*source, *character);
    Xyz arrival = levelSelectFallback;
    const PortalConfig* portal = portalItem ? configAs<PortalConfig>(*portalItem) : nullptr;
    if (portal) {
        arrival = portalItem->state.box.position() + portal->relativePoint + offset;
        if (change.changeType == RoomChangeType::portal && change.sourceItem &&
            configAs<PortalConfig>(*change.sourceItem)->direction.z > 0) {
            arrival.z += 12;
        }
    }
    ItemInPlay& arrived = addItemToRoom(*destination, std::move(moving), arrival);
    gameState.roomOf(name) = destination;
    if (portal && isHorizontal(*portal)) {
        walkInThroughDoorway(sim, *destination, arrived, *portal);
        addDoorSound(sim, *destination, arrived.state.box.position());
    }

    if (destination != source) {
        gameState.entryOf(name) = entrySnapshotOf(arrived);
    }
    updateEntryStates(gameState, name);
    sim.dispatch("gameInPlay/roomExplored", destination->id);
    sim.dispatch("gameInPlay/characterRoomChange",
                 Json{{"characterName", itemTypeName(arrived.type)}, {"roomId", destination->id}});
    sim.events.saveGame();
    return *destination;
}

void onPortalTouch(const Touch& touch) {
    const ItemInPlay& character = touch.movingItem;
    const PortalConfig* portal = configAs<PortalConfig>(touch.touchedItem);
    const auto name = characterNameOfType(character.type);
    if (!portal || !name || dot(portal->direction, touch.movementVector) <= 0 ||
        playableFields(character)->action == CharacterAction::death || portal->toRoom == finalRoomId) {
        return;
    }
    changeCharacterRoom(touch.sim, RoomChange{portal->toRoom, RoomChangeType::portal, &touch.touchedItem, *name});
}

void levelSelectRoomChange(Simulation& sim, const std::string& roomId) {
    if (!currentPlayable(sim.gameState)) {
        return;
    }
    changeCharacterRoom(sim,
                        RoomChange{roomId, RoomChangeType::levelSelect, nullptr, sim.gameState.currentCharacterName});
}

} // namespace tw
