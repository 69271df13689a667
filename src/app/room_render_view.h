// The room views of play: each room drawn by the room renderer chain, from sheets recoloured per room and one
// animation clock that last the whole game.
#pragma once

#include "app/room_view.h"
#include "render/colour/sprite_sheet.h"

namespace tw {
class Campaign;
}

namespace tw::app {

/// Views of the rooms of `campaign` (which must outlive them) in the art of `spriteOption`.
RoomViewFactory roomRenderViews(const Campaign& campaign, render::SpriteOption spriteOption, double gameSpeed);

} // namespace tw::app
