// The floors' table: each planet's floor pattern and its parameters, read from floors/<option>.json, and the
// killing floor from floors/deadly.json.
#pragma once

#include "art_params.h"
#include "soft_paint.h"

#include <functional>
#include <map>
#include <string>

namespace tw::art {

/// What a Cubewright floor shows at block-relative (x, y), both 0-16: 0 the plain surface, 1 a joint or
/// pattern line, 2 a deep accent (cracks, drains, studs), 3 a half-tone (a dither of surface and line).
using FloorDetail = std::function<int(double x, double y)>;
/// The colour of a Quince floor at block-relative (x, y).
using SoftFloor = std::function<Rgba(const SoftPaint& paint, double x, double y)>;

/// The killing floor: a flickering glow in one ramp over blotches of noise.
struct DeadlyFloor {
    RampRef ramp = nullptr;
    int seed = 0;
    /// Noise is drawn once per blotch of this many units.
    double blotch = 0;
    double flickerX = 0;
    double flickerY = 0;
    /// Noise below `deepBelow` is the ramp's deep step; a flicker above `lightAbove` its light step; noise
    /// below `darkBelow` (`darkBelowDimmed` in dimmed rooms) its dark step; the rest its middle step.
    double deepBelow = 0;
    double lightAbove = 0;
    double darkBelow = 0;
    double darkBelowDimmed = 0;
};

struct FloorTable {
    /// Per planet, one of the two, as the option draws.
    std::map<std::string, FloorDetail> details;
    std::map<std::string, SoftFloor> soft;
    DeadlyFloor deadly;
};

/// The pattern a planet's entry names with its parameters (art_floors.cpp, art_floors_quince.cpp).
FloorDetail cubewrightFloorPattern(Params& params);
SoftFloor quinceFloorPattern(Params& params);

/// `soft` reads Quince's patterns, otherwise Cubewright's.
FloorTable readFloorTable(const Json& file, const std::string& name, bool soft);
DeadlyFloor readDeadlyFloor(const Json& file, const std::string& name);

} // namespace tw::art
