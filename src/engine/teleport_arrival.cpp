// The arrival point of a teleport: an explicit position, a named item or the destination's only teleporter
// (or wendle carrying a portable one), on top of it at the offset the traveller had on the source.
#include "engine/teleport_arrival.h"

#include "support/log.h"
#include "world_state/game_state.h"
#include "world_state/item_in_play.h"

#include <algorithm>

namespace tw {

namespace {

bool isTeleporter(const ItemInPlay& item) {
    return item.type == ItemType::teleporter || item.type == ItemType::portableTeleporter;
}

/// D's bag-carrier when it carries an item that passes the test.
template <class Test> const ItemInPlay* carrierOf(const RoomState& room, Test carries) {
    for (std::string_view id : {"wendle", "tibbitWendle"}) {
        const ItemInPlay* carrier = room.items.find(id);
        const WendleFields* wendle = carrier ? wendleState(*carrier) : nullptr;
        if (wendle && wendle->carrying && carries(*wendle->carrying)) {
            return carrier;
        }
    }
    return nullptr;
}

const ItemInPlay* arrivalItem(const RoomState& destination, const ItemInPlay& source, const TeleporterState& config) {
    if (config.toItemId) {
        const std::string& id = *config.toItemId;
        if (const ItemInPlay* named = destination.items.find(id)) {
            return named;
        }
        if (const ItemInPlay* carrier = carrierOf(destination, [&](const ItemInPlay& item) { return item.id == id; })) {
            return carrier;
        }
        log::warning("no item with id " + id + " in destination room " + destination.id);
        return nullptr;
    }
    const ItemInPlay* only = nullptr;
    for (const auto& owned : destination.items) {
        if (!isTeleporter(*owned) || owned.get() == &source) {
            continue;
        }
        if (only) {
            log::warning("no `config.toPosition` or `config.toItemId` given and multiple teleporters in destination "
                         "room " +
                         destination.id);
            return nullptr;
        }
        only = owned.get();
    }
    if (only) {
        return only;
    }
    if (const ItemInPlay* carrier = carrierOf(destination, isTeleporter)) {
        return carrier;
    }
    log::warning("no teleporters in destination room " + destination.id);
    return nullptr;
}

/// Kept within [low, high]; an arrival item narrower than the traveller pins it to the item's low side.
double keepWithin(double value, double low, double high) {
    return std::max(low, std::min(value, high));
}

} // namespace

std::optional<Xyz> teleportArrivalPoint(const RoomState& destination, const ItemInPlay& teleporter,
                                        const ItemInPlay& traveller, const Xyz& offset) {
    const TeleporterState* config = statePart<TeleporterState>(teleporter);
    if (!config) {
        return std::nullopt;
    }
    if (config->toPosition) {
        const Xyz& blocks = *config->toPosition;
        return inGameUnits(blocks) + offset;
    }
    const ItemInPlay* arrival = arrivalItem(destination, teleporter, *config);
    if (!arrival) {
        return std::nullopt;
    }
    const Box& on = arrival->state.box;
    const Box& who = traveller.state.box;
    const Xyz p = Xyz{on.x, on.y, on.z + on.zd} + offset;
    return Xyz{keepWithin(p.x, on.x, on.x + on.xd - who.xd), keepWithin(p.y, on.y, on.y + on.yd - who.yd), p.z};
}

} // namespace tw
