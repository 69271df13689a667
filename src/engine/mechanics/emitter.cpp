// Emission. A `whenPlayerInside` emitter (the help text over a teleporter) starts its clock afresh each
// time the controlled character comes in, so the text appears `delay` after arriving, not on a fixed beat.
// An emission whose place is taken by something solid is skipped but still counts as the emitter's turn.
#include "engine/mechanics/emitter.h"

#include "engine/mechanics/run_time_items.h"
#include "engine/simulation.h"
#include "world_state/hashes.h"
#include "world_state/room_entry.h"
#include "world_state/spatial_index.h"
#include "world_state/type_predicates.h"

#include <cassert>
#include <cmath>
#include <stdexcept>

namespace tw {

namespace {

constexpr double floatingTextLifeMs = 3000;

/// `delay`, or `period` when the delay is zero: the first emission waits a whole period by default.
double firstWait(const EmitterState& emitter) {
    return emitter.delay != 0 ? emitter.delay : emitter.period;
}

bool controlledCharacterInside(const ItemTick& tick) {
    const ItemInPlay* character = currentPlayable(tick.sim.gameState);
    return character && isInRoom(tick.room, *character) && boxesOverlap(character->state.box, tick.item.state.box);
}

std::size_t emissionsInRoom(const RoomState& room, const ItemInPlay& emitter) {
    std::size_t count = 0;
    for (const auto& item : room.items) {
        count += item->state.createdByEmitter.refersTo(emitter) ? 1 : 0;
    }
    return count;
}

bool placeIsTaken(const RoomState& room, const ItemInPlay& emitted) {
    return isSolid(emitted) && anyCollision(room.spatialIndex, emitted.state.box, nullptr,
                                            [&](const ItemInPlay& other) { return isSolid(other, &emitted); });
}

void emit(const ItemTick& tick, EmitterState& emitter) {
    RoomState& room = tick.room;
    const ItemInPlay& source = tick.item;
    const std::string id = source.id + "-" + std::to_string(static_cast<long long>(emitter.quantityEmitted)) + "-" +
                           std::to_string(static_cast<long long>(std::floor(room.roomTime)));
    const auto collected = tick.sim.gameState.pickupsCollected.find(room.id);
    const IdSet* pickupsCollected =
        collected == tick.sim.gameState.pickupsCollected.end() ? nullptr : &collected->second;
    std::unique_ptr<ItemInPlay> item;
    if (emitter.emits.definition) {
        ItemDefinition emitted = *emitter.emits.definition;
        emitted.id = id;
        item = itemFromRunTimeDefinition(room, emitted, pickupsCollected, &tick.sim.progress);
    }
    if (!item) {
        throw std::runtime_error("emitter failed to create a new item");
    }
    item->state.createdByEmitter = ItemRef::to(source);
    if (auto* text = configAs<FloatingTextConfig>(*item)) {
        text->appearanceRoomTime = room.roomTime;
        item->state.expires = room.roomTime + floatingTextLifeMs;
    }
    Xyz offset;
    if (const auto* config = configAs<EmitterConfig>(source)) {
        offset = config->offset;
    }
    // Centred across, standing on the point: centred in z too, an emission at floor level would sink halfway
    // into the floor and never find room.
    const Xyz point = source.state.box.position() + inGameUnits(offset);
    Box& box = item->state.box;
    box = Box{point.x - box.xd / 2, point.y - box.yd / 2, point.z, box.xd, box.yd, box.zd};
    item->hash = positionHash(item->state.box.position(), {room.roomTime});
    if (placeIsTaken(room, *item)) {
        return;
    }
    addItemToRoom(room, std::move(item));
    emitter.quantityEmitted += 1;
}

} // namespace

void emitterBehaviour(const ItemTick& tick, MechanicResults&) {
    auto* emitter = statePart<EmitterState>(tick.item);
    const auto* config = configAs<EmitterConfig>(tick.item);
    assert(emitter && config && "emitterBehaviour was given an item that is not an emitter");
    const double now = tick.room.roomTime;
    if (emitter->maximum && emitter->quantityEmitted >= *emitter->maximum) {
        return;
    }
    double timeBase = 0;
    if (config->whenPlayerInside) {
        const bool inside = controlledCharacterInside(tick);
        if (inside && !emitter->playerInsideAtRoomTime) {
            emitter->playerInsideAtRoomTime = now;
            emitter->lastEmittedAtRoomTime = now + firstWait(*emitter) - emitter->period;
            emitter->quantityEmitted = 0;
        } else if (!inside) {
            emitter->playerInsideAtRoomTime.reset();
            return;
        }
        timeBase = *emitter->playerInsideAtRoomTime;
    }
    if (now < timeBase + emitter->delay || emitter->lastEmittedAtRoomTime + emitter->period >= now) {
        return;
    }
    const bool roomForMore =
        !emitter->maximumAtOnce || static_cast<double>(emissionsInRoom(tick.room, tick.item)) < *emitter->maximumAtOnce;
    if (roomForMore) {
        emit(tick, *emitter);
    }
    emitter->lastEmittedAtRoomTime = now;
}

} // namespace tw
