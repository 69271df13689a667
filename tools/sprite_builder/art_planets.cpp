// Each planet's icon for the map and the HUD: a small globe whose land, seas, rings and moons say which planet
// it is at a glance.
#include "box_art.h"
#include "model_parts.h"
#include "thing_art.h"

#include <cmath>
#include <numbers>

namespace tw::art {

namespace {

const double c = 6;
const Vec3 middle{c, c, 6};

struct Globe {
    const Ramp* ground;
    const Ramp* patches;
    int patchCount;
    double patchSize;
    bool ring;
    bool moon;
};

Globe globeOf(const std::string& planet, const ArtStyle& style) {
    if (planet == "grimhold") {
        return {&style.stone, &style.red, 4, 2.1, false, false};
    }
    if (planet == "jail") {
        return {&style.metal, &style.stone, 4, 1.7, false, true};
    }
    if (planet == "sandmere") {
        return {&style.gold, &style.wood, 5, 1.8, false, false};
    }
    if (planet == "inkdeep") {
        return {&style.blue, &style.stone, 3, 1.7, false, false};
    }
    if (planet == "penitentiary") {
        return {&style.red, &style.metal, 5, 1.6, false, true};
    }
    if (planet == "safari") {
        return {&style.green, &style.wood, 4, 2.0, true, false};
    }
    if (planet == "moonbase") {
        return {&style.metal, &style.blue, 7, 0.9, true, true};
    }
    return {&style.pink, &style.gold, 6, 1.3, true, false};
}

} // namespace

Art planetIconArt(const std::string& planet, const ArtStyle& style) {
    const Globe globe = globeOf(planet, style);
    // Ringed globes are a little smaller so that the ring fits the cell.
    const double radius = globe.ring ? 5.3 : 6.0;
    Model model;
    model.parts.push_back(sphere(middle, radius, *globe.ground));
    const int seed = int(planet.size()) * 7 + planet[0];
    // Land (or domes, on the moonbase) as low mounds on the near side of the globe, where the viewer sees them.
    for (int k = 0; k < globe.patchCount; ++k) {
        double a = -std::numbers::pi * 3 / 4 + (patternNoise(k, seed, 1) - 0.5) * 2.4;
        double e = (patternNoise(k, seed, 2) - 0.35) * 1.6;
        Vec3 n{std::cos(a) * std::cos(e), std::sin(a) * std::cos(e), std::sin(e)};
        double size = globe.patchSize * (0.7 + 0.6 * patternNoise(k, seed, 3));
        model.parts.push_back(sphere(middle + n * (radius - size * 0.55), size, *globe.patches));
    }
    if (globe.ring) {
        model.parts.push_back(torus(middle, 7.3, 0.75, style.stone));
    }
    if (globe.moon) {
        model.parts.push_back(sphere(middle + Vec3{4.2, -4.8, 7.2}, 1.5, style.stone));
    }
    return smallModelArt(model, style, 2);
}

} // namespace tw::art
