// A pointer as the HUD sees it: the mouse or one finger, going down, moving or coming up at a point in game
// pixels.
#pragma once

#include "render/gfx/scene.h"

namespace tw::render {

struct HudPointerEvent {
    enum class Type { down, move, up };
    Type type = Type::move;
    /// -1 for the mouse, otherwise the finger's id.
    long long pointerId = -1;
    /// In game pixels on the (unturned) game screen.
    gfx::Vec2 position;
    /// Real time in ms, for the look surface's drag velocity.
    double atMs = 0;
    bool isMouse() const { return pointerId < 0; }
};

} // namespace tw::render
