// Which moonbase walls show their windows clear instead of with screens.
#pragma once

#include "render/items/render_context.h"

#include <string>

namespace tw::render {

/// Whether a wall's windows are clear: some floor (not of type `none`) has its edge on the wall's side lying
/// on the wall's face, that edge being behind the floor wherever the wall is drawn, while the floor lies
/// beside the wall along its run rather than along it. Such a wall stands free of the floor next to it.
bool wallWindowsClear(const RoomState& room, const ItemInPlay& wall);

/// The name a wall tile is drawn by: `window1`, `window2` and `window3` become `window-clear` on clear walls.
std::string drawnWallTileName(WallTile tile, bool windowsClear);

} // namespace tw::render
