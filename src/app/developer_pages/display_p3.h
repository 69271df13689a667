// A colour of the sprite sheets' sRGB palettes in the Display P3 colour space the game's drawing buffer uses, as
// the sprite browser's swatches show it.
#pragma once

#include "render/colour/machine_colours.h"

#include <array>
#include <string>

namespace tw::app {

/// The colour's red, green and blue in Display P3, each 0 to 1.
std::array<double, 3> displayP3(render::Rgb srgb);

/// "color(display-p3 R G B)", each channel with at most four decimals and no trailing zeros ("1", "0.9175").
std::string displayP3Text(render::Rgb srgb);

} // namespace tw::app
