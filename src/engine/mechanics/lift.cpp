// Lift travel. The profile brakes over the distance it takes to stop from top speed, b = V^2 / 2a, by
// choosing the speed from which braking at `a` ends exactly at the limit; never slower than 0.001, so a lift
// always reaches its end and turns. A lift whose whole travel is shorter than b therefore sets off at the
// braking speed for its distance instead of from rest, and turning round costs it the 38 ms it takes to
// swing 0.001 units/ms the other way, a few hundredths of a unit past each end.
#include "engine/mechanics/lift.h"

#include "engine/physics_constants.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <stdexcept>

namespace tw {

namespace {

constexpr double brakingDistance = liftTopSpeed * liftTopSpeed / (2 * liftAcceleration);
constexpr double slowestSpeed = 0.001;

} // namespace

double liftSpeed(double remaining, double speedNow, double deltaMS) {
    if (remaining <= brakingDistance) {
        return std::max(slowestSpeed, std::sqrt(2 * liftAcceleration * std::max(0.0, remaining)));
    }
    return speedNow < liftTopSpeed ? std::min(liftTopSpeed, speedNow + liftAcceleration * deltaMS) : liftTopSpeed;
}

void liftBehaviour(const ItemTick& tick, MechanicResults& results) {
    auto* lift = statePart<LiftState>(tick.item);
    assert(lift && "liftBehaviour was given an item that is not a lift");
    const double lowestZ = lift->bottom * blockSize.z;
    const double highestZ = lift->top * blockSize.z;
    const double z = tick.item.state.box.z;
    const double speedNow = tick.item.state.vels.get(VelocityKind::lift).z;

    double velocity = 0;
    if (!(lowestZ == highestZ && std::abs(z - lowestZ) <= tolerance)) {
        velocity = lift->direction == LiftDirection::up ? liftSpeed(highestZ - z, speedNow, tick.deltaMS)
                                                        : -liftSpeed(z - lowestZ, -speedNow, tick.deltaMS);
    }
    if (z <= lowestZ) {
        lift->direction = LiftDirection::up;
    } else if (z >= highestZ) {
        lift->direction = LiftDirection::down;
    }
    // A limit that is not a number would otherwise vanish into the comparisons above and leave the lift stuck.
    if (std::isnan(velocity) || std::isnan(lowestZ) || std::isnan(highestZ)) {
        throw std::runtime_error("velocity is NaN");
    }
    results.setVelocity(VelocityKind::lift, {0, 0, velocity});
}

} // namespace tw
