// Finding supports and keeping both sides of the standing relation in step.
#include "world_state/standing.h"

#include "world_state/type_predicates.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>

namespace tw {

// Works out which item holds another up and records it on both sides: the upper item's standingOn
// names its support, and the support's stoodOnBy holds the upper item. The test compares a thin
// slab at the item's underside with the candidate's flat top; for an underside at z 24 and a
// tolerance of 0.001 the slab runs from 23.9999 to 24.001. startStanding leaves an earlier
// support's set alone, so stopStanding is what takes an item out of it.
bool isStandingOn(const ItemInPlay& item, const ItemInPlay& candidate, double heightTolerance) {
    if (&candidate == &item || !isSolid(candidate, &item) || item.state.vels.get(VelocityKind::gravity).z > 0) {
        return false;
    }
    const Box& box = item.state.box;
    const Box slab{box.x, box.y, box.z - 0.0001, box.xd, box.yd, heightTolerance + 0.0001};
    const Box& below = candidate.state.box;
    const Box topFace{below.x, below.y, below.z + below.zd, below.xd, below.yd, 0};
    return boxesOverlap(slab, topFace);
}

namespace {
double overlapArea(const Box& a, const Box& b) {
    const double x = std::min(a.x + a.xd, b.x + b.xd) - std::max(a.x, b.x);
    const double y = std::min(a.y + a.yd, b.y + b.yd) - std::max(a.y, b.y);
    // Each side is clamped before multiplying, since two negative gaps would otherwise give a
    // positive area for boxes apart in both x and y.
    return std::max(0.0, x) * std::max(0.0, y);
}
} // namespace

ItemInPlay* findSupport(const ItemInPlay& item, std::span<ItemInPlay* const> candidates) {
    ItemInPlay* best = nullptr;
    int bestPriority = 0;
    double bestArea = 0;
    for (ItemInPlay* candidate : candidates) {
        if (!isStandingOn(item, *candidate)) {
            continue;
        }
        const int priority = touchPriority(candidate->type);
        const double area = overlapArea(item.state.box, candidate->state.box);
        // Area counts only between equal priorities: a block (20) under one corner wins over
        // spikes (98) under the rest.
        if (!best || priority < bestPriority || (priority == bestPriority && area > bestArea)) {
            best = candidate;
            bestPriority = priority;
            bestArea = area;
        }
    }
    return best;
}

void startStanding(ItemInPlay& above, ItemInPlay& below) {
    assert(above.state.free && "only free items stand on things");
    // Checked before either item changes, so a refusal leaves both as they were.
    if (below.state.stoodOnByReadOnly) {
        throw std::runtime_error(above.id + " can't stand on " + below.id + " - its standingOn is not extensible");
    }
    FreeItemState& free = *above.state.free;
    free.previousStandingOn = free.standingOn;
    free.standingOn = ItemRef::to(below);
    below.state.stoodOnBy.insert(above);
}

void stopStanding(ItemInPlay& item, RoomState& room) {
    if (!item.state.free || !item.state.free->standingOn) {
        return;
    }
    FreeItemState& free = *item.state.free;
    // A support that no longer resolves has no side to update; the item's own side is still
    // cleared below.
    if (ItemInPlay* support = room.items.resolve(free.standingOn)) {
        support->state.stoodOnBy.erase(item);
        support->state.stoodOnUntilRoomTime = room.roomTime;
    }
    free.previousStandingOn = std::move(free.standingOn);
    // A move need not leave its source empty, so the reset is what ends the link.
    free.standingOn.reset();
    free.standingOnUntilRoomTime = room.roomTime;
}

} // namespace tw
