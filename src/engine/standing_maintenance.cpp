// The standing grace period and the after-tick refresh of who stands on whom.
#include "engine/standing_maintenance.h"

#include "engine/physics_constants.h"
#include "engine/simulation.h"
#include "support/error_chain.h"
#include "world_state/standing.h"

namespace tw {

ItemInPlay* standingOn(const RoomState& room, const ItemInPlay& item) {
    if (!item.state.free || !item.state.free->standingOnItemId) {
        return nullptr;
    }
    return room.items.findRemembered(*item.state.free->standingOnItemId, item.supportLookup);
}

ItemInPlay* standingOnWithGrace(const RoomState& room, const ItemInPlay& item) {
    if (!item.state.free) {
        return nullptr;
    }
    const FreeItemState& free = *item.state.free;
    if (free.standingOnItemId) {
        return room.items.find(*free.standingOnItemId);
    }
    const auto* playable = playableFields(item);
    const bool jumped = playable && playable->jumped;
    if (jumped || !free.previousStandingOnItemId || room.roomTime - free.standingOnUntilRoomTime >= standingGraceMs) {
        return nullptr;
    }
    return room.items.find(*free.previousStandingOnItemId);
}

ItemInPlay* findSupportInRoom(Simulation& sim, const RoomState& room, const ItemInPlay& item) {
    const Box& box = item.state.box;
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
            for (const std::string& standerId : support.state.stoodOnBy) {
                ItemInPlay* stander = room.items.find(standerId);
                if (!stander) {
                    anyDeparted = true;
                } else if (!isStandingOn(*stander, support)) {
                    standers.push_back(stander);
                }
            }
            if (anyDeparted) {
                IdSet remaining;
                for (const std::string& standerId : support.state.stoodOnBy) {
                    if (room.items.contains(standerId)) {
                        remaining.insert(standerId);
                    }
                }
                support.state.stoodOnBy = std::move(remaining);
            }
            for (ItemInPlay* stander : standers) {
                stopStanding(*stander, room);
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
