// The room views of play: each room drawn by the room renderer chain, from sheets recoloured per room and one
// animation clock that last the whole game.
#pragma once

#include "app/room_view.h"
#include "render/colour/sprite_sheet.h"

#include <string>

namespace tw::app {

/// Views of the rooms of the game in the sprite option of the view's inputs. The art of `firstSpriteOptionName`
/// starts decoding at once, before the first room is shown.
RoomViewFactory roomRenderViews(const std::string& firstSpriteOptionName);

} // namespace tw::app
