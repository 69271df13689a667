// What lies behind the map's cells: one band titled by the current planet, or for the built-in campaign's castle
// side the bands from Freedom down to the Jail and the outlined market area.
#pragma once

#include "render/ui/picture.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tw::map {

struct MapBackgroundInputs {
    std::string planet;
    /// The campaign's locator names the built-in campaign (user "@@original").
    bool originalCampaign = false;
    /// The picture's size.
    Xy size;
    ui::Theme theme = ui::Theme::colourised;
    /// Device pixels per game pixel: titles are drawn at the interface's size.
    double upscale = 1;
    /// The origin of a node's cell on the picture (its key "room/part"), none when the node is not on the map.
    std::function<std::optional<Xy>(const std::string& key)> cellOrigin;
};

/// The bands of the built-in campaign need every room they are placed by on the map; without one of them the
/// map falls back to the single band of the current planet.
std::vector<ui::PictureShape> mapBackground(const MapBackgroundInputs& inputs);

} // namespace tw::map
