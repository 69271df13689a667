// The planet icons' table: what each planet's globe is made of, read from planets/icons.json.
#pragma once

#include "art_params.h"
#include "iso_render.h"

#include <map>
#include <string>

namespace tw::art {

struct GlobeLook {
    RampRef ground = nullptr;
    RampRef patches = nullptr;
    int patchCount = 0;
    double patchSize = 0;
    bool ring = false;
    bool moon = false;
};

struct PlanetIcons {
    Vec3 centre;
    double radius = 0;
    double ringedRadius = 0;
    double ringRadius = 0;
    double ringTube = 0;
    RampRef ringRamp = nullptr;
    Vec3 moonAt;
    double moonRadius = 0;
    RampRef moonRamp = nullptr;
    std::map<std::string, GlobeLook> planets;
};

PlanetIcons readPlanetIcons(const Json& file, const std::string& name);

/// A point or size written as [x, y, z].
Vec3 vec3Param(Params& params, const std::string& key);

} // namespace tw::art
