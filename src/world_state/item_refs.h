// Every reference an item holds to items of its room, for binding and unbinding them in one place.
#pragma once

#include "world_state/item_in_play.h"

namespace tw {

/// Calls `visit(ItemRef&)` for each reference in the item's state and configuration. The carried item's are
/// not visited: it is in no room, so they are unbound already.
template <class Visit> void forEachItemRef(ItemInPlay& item, Visit&& visit) {
    ItemState& state = item.state;
    state.stoodOnBy.forEachRef(visit);
    state.actedOnAt.by.forEachRef(visit);
    visit(state.createdByEmitter);
    if (state.free) {
        FreeItemState& free = *state.free;
        for (LatentMovement& entry : free.latentMovement) {
            visit(entry.fromStandingOn);
        }
        free.collidedWith.by.forEachRef(visit);
        visit(free.standingOn);
        visit(free.previousStandingOn);
    }
    if (auto* lamp = statePart<LampState>(item)) {
        visit(lamp->firstBeam);
    } else if (auto* beam = statePart<LightBeamState>(item)) {
        visit(beam->next);
    }
    if (auto* beamConfig = std::get_if<LightBeamConfig>(&item.config)) {
        visit(beamConfig->source);
    }
}

} // namespace tw
