// Handing support movement to standers and carrying it out once its delay has passed.
#include "engine/latent_movement.h"

#include "engine/acted_on.h"
#include "engine/move_item.h"
#include "engine/physics_constants.h"
#include "engine/simulation.h"

#include <algorithm>

namespace tw {

// Makes free items follow the horizontal motion of what they stand on, after a delay. One half
// compares each moved support with its box from the start of the sub-step and queues a velocity
// with a room-time window on its standers. The other half moves a stander by the part of each
// window that falls in the current sub-step, and drops entries that are over or whose support is
// no longer the same. The sub-step length must not be zero, since the displacement is divided by
// it.
void passSupportMovementOn(Simulation& sim, RoomState& room, double deltaMS, std::int64_t progressionBefore) {
    for (const auto& [item, boxBefore] : sim.scratch.boxesBefore) {
        if (item->state.movedOrResizedOnProgression <= progressionBefore || item->state.stoodOnBy.empty() ||
            !isInRoom(room, *item)) {
            continue;
        }
        const Xyz displacement{item->state.box.x - boxBefore.x, item->state.box.y - boxBefore.y, 0};
        if (displacement.x == 0 && displacement.y == 0) {
            continue;
        }
        for (const ItemRef& ref : item->state.stoodOnBy) {
            ItemInPlay* stander = room.items.resolve(ref);
            if (!stander || !stander->state.free) {
                continue;
            }
            // With a delay of 80, a support that moves 4 in a 20 ms sub-step at room time 1000
            // queues a velocity of 0.2 from 1080 to 1100.
            stander->state.free->latentMovement.push_back(
                LatentMovement{room.roomTime + latentMovementDelayMs, room.roomTime + deltaMS + latentMovementDelayMs,
                               displacement * (1 / deltaMS), ItemRef::to(*item)});
        }
    }
}

void applyLatentMovement(Simulation& sim, RoomState& room, ItemInPlay& item, double deltaMS, TouchHandler onTouch) {
    if (!item.state.free) {
        return;
    }
    auto& entries = item.state.free->latentMovement;
    const double windowEnd = room.roomTime;
    const double windowStart = windowEnd - deltaMS;
    std::size_t index = 0;
    while (index < entries.size()) {
        // A copy, so it stays usable if the move below alters the list; that is also why the entry
        // is looked up again by value before erasing.
        const LatentMovement entry = entries[index];
        if (entry.startAtRoomTime > windowEnd) {
            ++index;
            continue;
        }
        const ItemRef& support = item.state.free->standingOn;
        if (entry.endAtRoomTime < windowStart || !support || !room.items.same(support, entry.fromStandingOn)) {
            entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(index));
            continue;
        }
        // A window of 1080 to 1100 in a sub-step from 1090 to 1110 overlaps by 10 ms, so 0.2 gives
        // a move of 2.
        const double overlap = std::min(entry.endAtRoomTime, windowEnd) - std::max(entry.startAtRoomTime, windowStart);
        if (overlap > 0) {
            markActedOn(item, room.roomTime, room.items.resolve(entry.fromStandingOn), true, false);
            moveItem({item, entry.velocity * overlap, sim, room, deltaMS, onTouch});
            if (!isInRoom(room, item)) {
                return;
            }
        }
        if (entry.endAtRoomTime <= windowEnd) {
            const auto found = std::find(entries.begin(), entries.end(), entry);
            if (found != entries.end()) {
                entries.erase(found);
            }
            continue;
        }
        ++index;
    }
}

} // namespace tw
