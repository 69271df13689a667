// The standing grace period and the after-tick refresh of who stands on whom.
#include "engine/standing_maintenance.h"

#include "engine/physics_constants.h"
#include "engine/simulation.h"
#include "support/error_chain.h"
#include "world_state/standing.h"

namespace tw {

// Answers what an item stands on and repairs that relation after things have moved. The stander
// refers to its support, and the support keeps a set of references back to its standers.
// refreshStandingRelations walks the supports, drops links that no longer hold and asks
// findSupportInRoom for a replacement. An item without free state stands on nothing.
ItemInPlay* standingOn(const RoomState& room, const ItemInPlay& item) {
    return item.state.free ? room.items.resolve(item.state.free->standingOn) : nullptr;
}

ItemInPlay* standingOnWithGrace(const RoomState& room, const ItemInPlay& item) {
    if (!item.state.free) {
        return nullptr;
    }
    const FreeItemState& free = *item.state.free;
    // A current support takes precedence: if its reference no longer resolves, the previous
    // support is not tried.
    if (free.standingOn) {
        return room.items.resolve(free.standingOn);
    }
    const auto* playable = playableFields(item);
    const bool jumped = playable && playable->jumped;
    // The grace is over at exactly standingGraceMs, and a jump rules it out. Free items that are
    // not playable have no jumped flag and get the grace too.
    if (jumped || !free.previousStandingOn || room.roomTime - free.standingOnUntilRoomTime >= standingGraceMs) {
        return nullptr;
    }
    return room.items.resolve(free.previousStandingOn);
}

ItemInPlay* findSupportInRoom(Simulation& sim, const RoomState& room, const ItemInPlay& item) {
    const Box& box = item.state.box;
    // A slab one unit thick right under the item: at z = 12 it spans 11 to 12.
    const Box below{box.x, box.y, box.z - 1, box.xd, box.yd, 1};
    auto& candidates = sim.scratch.candidates;
    candidates.clear();
    room.spatialIndex.visitNeighbourhood(below, &item, [&](ItemInPlay& other) {
        candidates.push_back(&other);
        return false;
    });
    return findSupport(item, candidates);
}

void refreshStandingRelations(Simulation& sim, RoomState& room) {
    auto& standers = sim.scratch.standersToRefresh;
    for (const auto& owned : room.items) {
        ItemInPlay& support = *owned;
        if (support.state.stoodOnBy.empty()) {
            continue;
        }
        try {
            // Collected first: stopping to stand changes the set being read.
            standers.clear();
            bool anyDeparted = false;
            for (const ItemRef& ref : support.state.stoodOnBy) {
                ItemInPlay* stander = room.items.resolve(ref);
                if (!stander) {
                    anyDeparted = true;
                } else if (!isStandingOn(*stander, support)) {
                    standers.push_back(stander);
                }
            }
            if (anyDeparted) {
                support.state.stoodOnBy.eraseIf([&](const ItemRef& ref) { return !room.items.resolve(ref); });
            }
            for (ItemInPlay* stander : standers) {
                stopStanding(*stander, room);
                // The search refills the shared candidates buffer, not standers, so the list being
                // walked here survives it.
                if (ItemInPlay* newSupport = findSupportInRoom(sim, room, *stander)) {
                    startStanding(*stander, *newSupport);
                }
            }
        } catch (const std::exception&) {
            throwWithCause("could not update standing on for item \"" + support.id + "\"");
        }
    }
}

} // namespace tw
