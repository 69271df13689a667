// Which moonbase walls show their windows clear instead of with screens.
#pragma once

#include "render/items/render_context.h"

#include <string>

namespace tw::render {

/// Whether a wall's windows are clear: some floor (not of type `none`) has its edge on the wall's side (the edge
/// behind it wherever the wall is drawn) on the wall's face, yet shares none of the wall's run: it lies past
/// one of the wall's ends, so the wall stands free beside it.
bool wallWindowsClear(const RoomState& room, const ItemInPlay& wall);

/// The name a wall tile is drawn by: `window1`, `window2` and `window3` become `window-clear` on clear walls.
std::string drawnWallTileName(WallTile tile, bool windowsClear);

} // namespace tw::render
