// The cast shadows' table: footprints on the ground and the art whose upper surface each shadow mask is,
// read from shadows/shadows.json.
#pragma once

#include "art.h"
#include "support/json_text.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tw::art {

/// A shadow on the ground: a rectangle (x0, y0, x1, y1) or a disc (centre x, y and radius) in world units,
/// drawn in a frame of `width` x `height` pixels with the footprint's near corner at pixel (cornerX, cornerY).
struct ShadowFootprint {
    CellKind cell = CellKind::free;
    int width = 0;
    int height = 0;
    double cornerX = 0;
    double cornerY = 0;
    std::vector<double> rectangle;
    std::vector<double> disc;
    /// Cuts the rectangle along the diagonal x + y = cut, taking off its far tip.
    std::optional<double> cutFarCorner;
};

struct ShadowTable {
    /// Width in world units of the dithered fringe round every footprint.
    double fringe = 0;
    std::map<std::string, ShadowFootprint> footprints;
    /// `shadowMask.<name>` -> the art whose upper surface it is.
    std::map<std::string, std::string> masks;
    /// The characters whose `shadowMask.<who>.d<n>` (standing) and `.falling.d<n>` frames follow their art.
    std::vector<std::string> heroes;
};

ShadowTable readShadowTable(const Json& file, const std::string& name);

} // namespace tw::art
