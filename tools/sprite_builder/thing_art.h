// The mechanisms and pickups drawn one family to a file: each returns the frame for one part of its id.
#pragma once

#include "art.h"

#include <string>

namespace tw::art {

/// `mirror.<part>`: `d0`-`d3`, `d3.front` (`top` and `bottom` are models only).
Art mirrorArt(const std::string& part, const ArtStyle& style);
/// `teleporter`, `portableTeleporter` and their flashing frames (`flash` 0 when still, else 1 or 2).
Art teleporterArt(bool portable, int flash, const ArtStyle& style);
/// `lamp.<on|off>.d<facing>`.
Art lampArt(bool on, int facing, const ArtStyle& style);
/// `lightBeam.<frame>` and `lightBeam.terminus.<frame>`.
Art lightBeamArt(int frame, bool terminus, const ArtStyle& style);
/// `joystick.whole` (`stick`, `ball` and `ball.active` are models only).
Art joystickWholeArt(const ArtStyle& style);
/// `planet.<planet>`: the planet's icon on the map and the HUD.
Art planetIconArt(const std::string& planet, const ArtStyle& style);

} // namespace tw::art
