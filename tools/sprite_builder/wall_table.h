// The walls' table: for each planet, the layers its wall tiles are painted from, read from walls/<option>.json.
#pragma once

#include "art_params.h"
#include "soft_paint.h"
#include "wall_paint.h"

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tw::art {

/// One layer of a wall tile: the colour at (u, v) (u 0-16 along the tile as seen, v 0-48 up the wall), or
/// nothing, which leaves the pixel to the layers below. A colour with alpha 0 leaves the pixel clear.
using CubewrightLayer = std::function<std::optional<Rgba>(const WallPaint& paint, double u, double v)>;
using QuinceLayer = std::function<std::optional<Rgba>(const SoftPaint& paint, double u, double v)>;

/// A layer kind reads its parameters and returns the layer.
using CubewrightLayerKinds = std::map<std::string, CubewrightLayer (*)(Params&)>;
using QuinceLayerKinds = std::map<std::string, QuinceLayer (*)(Params&)>;

struct WallLayer {
    /// Where the layer is written, for errors ("walls/quince.json: grimhold layer 3").
    std::string context;
    /// The wall names the layer paints on; empty for every wall of the planet.
    std::set<std::string> walls;
    CubewrightLayer cubewright;
    QuinceLayer quince;
};

struct WallTable {
    /// Planet -> its layers, uppermost first: the first layer that paints a pixel wins.
    std::map<std::string, std::vector<WallLayer>> planets;
};

/// Reads Quince's layer kinds for a rounded style, otherwise Cubewright's; layers that take their own
/// colours keep a copy of `style` with those ramps replaced.
WallTable readWallTable(const Json& file, const std::string& name, const ArtStyle& style);

/// Throws when a layer names a wall that no id of `ids` (`<planet>[.dark].wall.<name>.d<n>`) has, which would
/// leave the layer unused.
void checkWallNames(const WallTable& table, const std::vector<std::string>& ids);

/// The layer kinds, by the files that draw them.
void addCubewrightWallLayers(CubewrightLayerKinds& kinds);
void addCubewrightMarketLayers(CubewrightLayerKinds& kinds);
void addQuinceWallLayers(QuinceLayerKinds& kinds);
void addQuinceOutpostLayers(QuinceLayerKinds& kinds);
void addQuinceSandmereInkdeepLayers(QuinceLayerKinds& kinds);

/// A layer kind without parameters whose drawing takes the run coordinate from the tile's centre line.
template <auto draw> CubewrightLayer centredCubewright(Params&) {
    return [](const WallPaint& paint, double u, double v) { return draw(paint, u - 8, v); };
}
template <auto draw> QuinceLayer centredQuince(Params&) {
    return [](const SoftPaint& paint, double u, double v) { return draw(paint, u - 8, v); };
}
/// A layer kind without parameters that draws from the tile's own coordinates.
template <auto draw> CubewrightLayer plainCubewright(Params&) {
    return [](const WallPaint& paint, double u, double v) { return draw(paint, u, v); };
}
template <auto draw> QuinceLayer plainQuince(Params&) {
    return [](const SoftPaint& paint, double u, double v) { return draw(paint, u, v); };
}

} // namespace tw::art
