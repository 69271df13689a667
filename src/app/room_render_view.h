// The room views of play: each room drawn by the room renderer chain, from sheets recoloured per room and one
// animation clock that last the whole game.
#pragma once

#include "app/room_view.h"
#include "render/colour/sprite_sheet.h"

namespace tw {
class Campaign;
}

namespace tw::app {

/// Views of the rooms of the game in the sprite option of the view's inputs.
/// `preparedOption` names the art decoded at once, while the window opens.
RoomViewFactory roomRenderViews(std::string_view preparedOption = "Cubewright");

} // namespace tw::app
