// Steering charles. Each charles moves at most once per room time however many pushes land in that
// sub-step, and moves through latent movement tied to its support, so it is carried like a stander and stops
// if it leaves that support.
#include "engine/mechanics/joystick.h"

#include "engine/acted_on.h"
#include "engine/box_geometry.h"
#include "engine/vector_math.h"

namespace tw {

namespace {

constexpr double charlesSpeed = 0.03;
constexpr double steeringDelayMs = 1;

void steer(ItemInPlay& charles, const ItemInPlay& joystick, const Xyz& direction, double roomTime, double deltaMS) {
    FreeItemState& free = *charles.state.free;
    free.controlledWithJoystickAtRoomTime = roomTime;
    statePart<CharlesState>(charles)->facing = direction * (charlesSpeed * deltaMS);
    markActedOn(charles, roomTime, &joystick, true, false);
    if (free.standingOn) {
        free.latentMovement.push_back(LatentMovement{roomTime + steeringDelayMs, roomTime + steeringDelayMs + deltaMS,
                                                     direction * charlesSpeed, free.standingOn});
    }
}

} // namespace

void onJoystickTouch(const Touch& touch) {
    ItemInPlay& joystick = touch.touchedItem;
    auto* state = statePart<JoystickState>(joystick);
    if (!state) {
        return;
    }
    const Xyz out = separationVector(joystick.state.box, touch.movingItem.state.box);
    if (out.x == 0 && out.y == 0) {
        state->lastPushDirection.reset();
        return;
    }
    const Xyz direction = unit(horizontal(out));
    state->lastPushDirection = direction;
    const double roomTime = touch.room.roomTime;
    for (const auto& owned : touch.room.items) {
        ItemInPlay& charles = *owned;
        const auto* charlesState = statePart<CharlesState>(charles);
        if (charles.type != ItemType::charles || !charlesState || !charlesState->activated || !charles.state.free ||
            charles.state.free->controlledWithJoystickAtRoomTime == roomTime) {
            continue;
        }
        steer(charles, joystick, direction, roomTime, touch.deltaMS);
    }
}

} // namespace tw
