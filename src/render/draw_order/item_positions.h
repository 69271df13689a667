// Where an item's drawing goes on screen: its rounded position, the near-corner anchor offset and the rules
// for surface items that are warped while the camera turns.
#pragma once

#include "campaign/geometry.h"
#include "render/draw_order/camera_angle.h"

#include <string_view>

namespace tw::render {

/// Items drawn as a cuboid warped to the angle while the camera is between quarters. `variant` is the style
/// of blocks, portable and sliding blocks, and what a pickup gives.
bool isSurfaceItem(std::string_view type, std::string_view variant);

/// Every item but floors, walls, door frames and legs, floating text and light beams anchors its sprite at
/// the box corner nearest the viewer.
bool hasNearCornerOffset(std::string_view type);

/// The outermost layer's position: exact for a surface item mid-turn, otherwise rounded to the device pixel
/// (to the game pixel with the uncolourised sprites).
Xy itemScreenPosition(const Xyz& boxPosition, const Xy& angle, bool surfaceItem, double gameEngineUpscale,
                      bool uncolourised);

/// One repeat of an item's box: the box divided by its repeat counts.
Xyz tileSize(const Box& box, const Xyz& times);

/// The screen offset of the near corner of one tile at an angle (reversed axes taken from its quarter).
Xy nearCornerOffset(const Xyz& tile, const Xy& angle);

/// At rest the quarter angle's offset; mid-turn eased linearly from the turn's start to its target.
Xy currentNearCornerOffset(const Xyz& tile, const GameState& game);

/// A wall fades while the camera turns, vanishing as it comes edge-on.
double wallTurnAlpha(const Xy& angle, Axis runAxis);

} // namespace tw::render
