// Crowns: the planet is liberated, in the store and at once in the engine's copy of the progress record
// (teleporters that wait for the planet work straight away).
#include "engine/pickups/pickup_families.h"
#include "engine/simulation.h"
#include "world_state/item_in_play.h"

#include <algorithm>
#include <cassert>
#include <cctype>

namespace tw {

TextLines collectCrown(Simulation& sim, const ItemInPlay& crown) {
    const auto& crownPlanet = configAs<PickupConfig>(crown)->planet;
    assert(crownPlanet && "crown pickups always name their planet");
    const Planet planet = *crownPlanet;
    sim.progress.planetsLiberated[static_cast<std::size_t>(planet)] = true;
    sim.dispatch(game_event::CrownCollected{planet});
    std::string name(enumName(planet));
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
    return {name, "LIBERATED!"};
}

} // namespace tw
