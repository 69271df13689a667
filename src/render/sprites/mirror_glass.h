// Where a mirror's glass lies in its sprite: the room renderer shows the reflections through it, and the art
// draws the mirror so that its glass fills it.
#pragma once

namespace tw::sprites {

/// One pane per block of the mirror's height, in pixels from the mirror sprite's pivot (its bottom centre);
/// pane k sits `mirrorPaneStep` x k pixels above pane 0.
struct MirrorGlassPane {
    int left;
    int top;
    int width;
    int height;
};

inline constexpr MirrorGlassPane mirrorGlassPane{-13, -18, 26, 11};
inline constexpr int mirrorPaneStep = 12;

} // namespace tw::sprites
