// The HUD's colours for the room on screen: bright, dim and icon colours from the room's hue row, the tint of
// parts that are on or off, and the frame-rate colours.
#pragma once

#include "campaign/definitions.h"
#include "render/colour/machine_colours.h"
#include "render/colour/sprite_sheet.h"

namespace tw::render {

struct HudColours {
    Rgb bright = 0xffffff;
    Rgb dim = 0xffffff;
    Rgb icons = 0xffffff;
    bool uncolourised = false;

    /// For parts that are on or off: the machine colour of bright or dim in the two-tone look, white otherwise.
    Rgb statusTint(bool on) const;
};

/// The room table's HUD hues as colours of the sprite option: machine colours (basic) in the two-tone look, the
/// Quince colour of the hue, white for Debug, otherwise Cubewright's `swop_<hue>` (dimmed column in a dimmed
/// room).
HudColours hudColours(const RoomColor& roomColour, const SpriteOption& option);

/// The frame-rate readout's colour for fps / 60, from the Cubewright palette (dimmed column in dimmed rooms).
Rgb frameRateColour(double fps, bool dimmedRoom);

} // namespace tw::render
