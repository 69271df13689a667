// A timer fires once `delay` has passed and then whenever a whole `period` has gone by since its last firing.
#include "engine/mechanics/timer.h"

#include "engine/mechanics/modifications.h"
#include "engine/simulation.h"

#include <cassert>

namespace tw {

void timerBehaviour(const ItemTick& tick, MechanicResults&) {
    auto* state = statePart<TimerState>(tick.item);
    const auto* config = configAs<TimerConfig>(tick.item);
    assert(state && config && "timerBehaviour was given an item that is not a timer");
    const double now = tick.room.roomTime;
    if (!state->activated || now < state->delay || state->lastFiredAtRoomTime + state->period >= now) {
        return;
    }
    state->setting = otherSetting(state->setting);
    state->lastFiredAtRoomTime = now;
    IdSet visited;
    applyModifications(tick.sim, config->modifies, state->setting, tick.item, tick.room, visited);
}

} // namespace tw
