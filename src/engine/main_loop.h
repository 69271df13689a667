// MainLoop: the per-frame work of the simulation (time, camera, swop, sub-steps), without drawing.
#pragma once

#include "engine/frame_timing.h"

namespace tw {

struct Simulation;

/// What the frame reads from the store and the settings.
struct FrameSettings {
    double gameSpeed = defaultGameSpeed;
    bool anyMenuOpen = false;
    bool deathMenuOnTop = false;
};

/// The outcome of one frame, for the renderers that run after it.
struct FrameResult {
    double speedCoefficient = 0;
    double frameDelta = 0;
    bool paused = false;
    int subSteps = 0;
};

class MainLoop {
public:
    explicit MainLoop(Simulation& sim);

    /// One displayed frame after `elapsedRealMs` of real time. Failures are wrapped as "Error caught in
    /// main loop tick".
    FrameResult frame(double elapsedRealMs, const FrameSettings& settings);

    /// The swop keys: control passes to the other character (or the one named). The map runs it while the game
    /// stands still under it.
    void swopOnInput();

private:
    FrameResult runFrame(double elapsedRealMs, const FrameSettings& settings);

    Simulation& sim_;
};

} // namespace tw
