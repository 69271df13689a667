// "towards-analogue": homes straight at its target, easing in from a standstill when the target is right on
// top of it and fading out towards three blocks away, beyond which it ignores the target. The
// "-unless-planet-crowns" variant runs away instead once the four planets that guard the emperor are free.
#include "campaign/definition_enums.h"
#include "engine/monsters/chase_target.h"
#include "engine/monsters/movement_rules.h"
#include "engine/simulation.h"
#include "engine/vector_math.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace tw {

namespace {

double smoothstep(double from, double to, double x) {
    const double r = std::clamp((x - from) / (to - from), 0.0, 1.0);
    return r * r * (3 - 2 * r);
}

constexpr double analogueSpeedFactor = (1 + std::numbers::sqrt2) / 2;

constexpr std::array crownPlanets{Planet::sandmere, Planet::inkdeep, Planet::penitentiary, Planet::safari};

bool crownPlanetsLiberated(const GameProgress& progress) {
    return std::all_of(crownPlanets.begin(), crownPlanets.end(),
                       [&](Planet planet) { return progress.isLiberated(planet); });
}

double manhattanDistanceOfCentres(const Box& a, const Box& b) {
    const Xyz ca = boxCentre(a);
    const Xyz cb = boxCentre(b);
    return std::abs(ca.x - cb.x) + std::abs(ca.y - cb.y);
}

} // namespace

void walkTowardsAnalogue(const MonsterStep& step, MechanicResults& results) {
    const ItemInPlay& item = step.tick.item;
    if (!standsOnSomething(item)) {
        return stopWalking(results);
    }
    const ItemInPlay* target = chooseTarget(item.state.box, step.tick.room);
    if (!target) {
        return stopWalking(results);
    }
    const double distance = manhattanDistanceOfCentres(item.state.box, target->state.box);
    const double closeness = smoothstep(2, 10, distance) * smoothstep(48, 40, distance);
    if (closeness == 0) {
        return stopWalking(results);
    }
    Xyz velocity = unit(horizontal(target->state.box.position() - item.state.box.position())) *
                   (step.motion.speed * analogueSpeedFactor * closeness);
    if (step.motion.movement == Movement::towardsAnalogueUnlessPlanetCrowns &&
        crownPlanetsLiberated(step.tick.sim.progress)) {
        velocity = velocity * -1;
    }
    walkingAt(results, velocity);
    results.stateDelta.facing = unit(velocity);
}

} // namespace tw
