// The map's colours: each room hue's hint colours, the floors of the current and selected rooms, and the scenery
// of each planet, in the three themes.
#pragma once

#include "render/ui/ui_colours.h"

#include <optional>
#include <string>

namespace tw::map {

struct HintColours {
    ui::Rgb hint = 0;
    ui::Rgb darker = 0;
};

/// Fails with "unknown hue" for a hue other than cyan, green, magenta, white and yellow.
HintColours hintColours(const std::string& hue, ui::Theme theme);

enum class CellRole { current, selected, other };

ui::Rgb floorColour(CellRole role, ui::Theme theme);

/// A planet's title band, title text and dialog background.
struct PlanetScenery {
    ui::Rgb band = 0;
    std::optional<ui::Rgb> text;
    std::optional<ui::Rgb> background;
};

/// Any planet not in the table (and not "freedom"): a shadow band, the default text, no background.
PlanetScenery planetScenery(const std::string& planet, ui::Theme theme);

/// The colours of cell edges and box corners, the hovered cell's hint and the hovered floor.
ui::Rgb edgeColour(ui::Theme theme);
ui::Rgb hoveredHint(ui::Theme theme);
ui::Rgb hoveredFloor(ui::Theme theme);

} // namespace tw::map
