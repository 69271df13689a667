// A button presses as soon as something stands on it and releases only after 150 ms with nothing on it, so a
// character hopping on the spot does not make it flicker.
#include "engine/mechanics/button.h"

#include "engine/mechanics/modifications.h"
#include "engine/simulation.h"

#include <cassert>

namespace tw {

namespace {

constexpr double releaseAfterMs = 150;

} // namespace

void buttonBehaviour(const ItemTick& tick, MechanicResults&) {
    ItemInPlay& button = tick.item;
    auto* state = statePart<ButtonState>(button);
    const auto* config = configAs<ButtonConfig>(button);
    assert(state && config && "buttonBehaviour was given an item that is not a button");
    const bool stoodOn = !button.state.stoodOnBy.empty();
    const bool inRoom = config->type == SwitchScope::inRoom;
    if (!stoodOn && tick.room.roomTime > button.state.stoodOnUntilRoomTime + releaseAfterMs && state->pressed) {
        if (inRoom) {
            IdSet visited;
            applyModifications(tick.sim, config->modifies, Setting::right, button, tick.room, visited);
        }
        state->pressed = false;
    } else if (!state->pressed && stoodOn) {
        if (inRoom) {
            IdSet visited;
            applyModifications(tick.sim, config->modifies, Setting::left, button, tick.room, visited);
        } else if (config->action) {
            tick.sim.dispatch(game_event::ButtonPressed{*config->action});
        }
        state->pressed = true;
    }
}

} // namespace tw
