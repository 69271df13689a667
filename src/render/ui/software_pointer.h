// The software pointer: whether the mouse counts as active (and the pointer and HUD buttons show), and where the
// pointer sprite is drawn, on the game's pixel grid and redrawn at most 24 times a second.
#pragma once

#include "campaign/geometry.h"

#include <optional>

namespace tw::ui {

class PointerActivity {
public:
    /// A mouse moved or a button went down or up, at a window position in device pixels.
    void mouseEvent(double atMs, Xy position);
    /// Touch or pen input, the pointer leaving the window or the window losing focus: idle at once.
    void becomeIdle() { active_ = false; }
    /// Once a frame: idle 2000 ms after the last mouse event, and in any frame with direction input.
    void frame(double atMs, bool directionInput);

    bool active() const { return active_; }
    /// The last mouse position in device pixels.
    Xy position() const { return position_; }

    /// Where the sprite is drawn, in game pixels: the position divided by the total upscale and rounded down,
    /// taken anew only when 1/24 s has passed since it last was.
    Xy drawnPosition(double atMs, double totalUpscale);

private:
    bool active_ = false;
    double lastEventMs_ = 0;
    Xy position_;
    std::optional<double> drawnAtMs_;
    Xy drawn_;
};

/// Idle after this long without mouse events.
inline constexpr double pointerIdleMs = 2000;

} // namespace tw::ui
