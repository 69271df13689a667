// Each planet's icon for the map and the HUD: a small globe whose land, seas, rings and moons say which planet
// it is at a glance, drawn from the table in planets/icons.json.
#include "art_tables.h"
#include "box_art.h"
#include "model_parts.h"
#include "planet_names.h"
#include "thing_art.h"

#include <cmath>
#include <numbers>

namespace tw::art {

Vec3 vec3Param(Params& params, const std::string& key) {
    auto values = params.numbers(key, 3);
    return {values[0], values[1], values[2]};
}

PlanetIcons readPlanetIcons(const Json& file, const std::string& name) {
    Params top(file, name);
    top.text("description");
    PlanetIcons icons;
    Params globe(top.raw("globe"), name + ": globe");
    icons.centre = vec3Param(globe, "centre");
    icons.radius = globe.number("radius");
    icons.ringedRadius = globe.number("ringedRadius");
    globe.finish();
    Params ring(top.raw("ring"), name + ": ring");
    icons.ringRadius = ring.number("radius");
    icons.ringTube = ring.number("tube");
    icons.ringRamp = ring.ramp("ramp");
    ring.finish();
    Params moon(top.raw("moon"), name + ": moon");
    icons.moonAt = vec3Param(moon, "at");
    icons.moonRadius = moon.number("radius");
    icons.moonRamp = moon.ramp("ramp");
    moon.finish();
    const Json& planets = top.raw("planets");
    for (std::string_view planet : planetNames) {
        if (!planets.contains(planet)) {
            top.fail("no icon for planet " + std::string(planet));
        }
    }
    for (const auto& [planet, entry] : planets.items()) {
        if (!isPlanetName(planet)) {
            top.fail("unknown planet \"" + planet + "\"");
        }
        Params look(entry, name + ": " + planet);
        icons.planets[planet] = {look.ramp("ground"),      look.ramp("patches"), look.integer("patchCount"),
                                 look.number("patchSize"), look.flag("ring"),    look.flag("moon")};
        look.finish();
    }
    top.finish();
    return icons;
}

Art planetIconArt(const std::string& planet, const ArtStyle& style) {
    const PlanetIcons& icons = style.tables->icons;
    const GlobeLook& globe = icons.planets.at(planet);
    const Vec3 middle = icons.centre;
    // Ringed globes are a little smaller so that the ring fits the cell.
    const double radius = globe.ring ? icons.ringedRadius : icons.radius;
    Model model;
    model.parts.push_back(sphere(middle, radius, style.*globe.ground));
    const int seed = int(planet.size()) * 7 + planet[0];
    // Land (or domes, on the moonbase) as low mounds on the near side of the globe, where the viewer sees them.
    for (int k = 0; k < globe.patchCount; ++k) {
        double a = -std::numbers::pi * 3 / 4 + (patternNoise(k, seed, 1) - 0.5) * 2.4;
        double e = (patternNoise(k, seed, 2) - 0.35) * 1.6;
        Vec3 n{std::cos(a) * std::cos(e), std::sin(a) * std::cos(e), std::sin(e)};
        double size = globe.patchSize * (0.7 + 0.6 * patternNoise(k, seed, 3));
        model.parts.push_back(sphere(middle + n * (radius - size * 0.55), size, style.*globe.patches));
    }
    if (globe.ring) {
        model.parts.push_back(torus(middle, icons.ringRadius, icons.ringTube, style.*icons.ringRamp));
    }
    if (globe.moon) {
        model.parts.push_back(sphere(middle + icons.moonAt, icons.moonRadius, style.*icons.moonRamp));
    }
    return smallModelArt(model, style, 2);
}

} // namespace tw::art
