// Where the game's picture goes in the window: the upscale for the window's size, the scene drawn in game pixels,
// the stage it is scaled up to, and the stage's place in the window, centred with black bars around it.
#pragma once

#include "app/play_settings.h"
#include "campaign/geometry.h"
#include "render/gfx/scene.h"
#include "render/screen/upscale.h"

namespace tw::app {

struct ScreenPlacement {
    render::Upscale upscale;
    /// The game screen in game pixels, which is what a frame is drawn at; width and height swapped with rotate90.
    int sceneWidth = 0;
    int sceneHeight = 0;
    /// Maps game pixels onto the scene: with rotate90 turned by a quarter turn and moved right by the screen's
    /// height, otherwise the identity.
    gfx::Transform gameToScene;
    /// The game screen drawn at the engine upscale, in canvas pixels; width and height swapped with rotate90.
    int stageWidth = 0;
    int stageHeight = 0;
    /// Maps game pixels onto the stage: scaled by the engine upscale, and with rotate90 turned by a quarter
    /// turn and moved right by the screen's height.
    gfx::Transform gameToStage;
    /// Device pixels per stage pixel when the stage is shown (the rest of the upscale).
    double displayScale = 1;
    /// The stage's top-left in the window's drawable, in whole device pixels.
    gfx::Vec2 offset;

    bool empty() const { return stageWidth <= 0 || stageHeight <= 0; }
};

/// The placement for a window of `windowSize` logical pixels whose drawable is `drawableSize` device pixels.
ScreenPlacement placeScreen(const Xy& windowSize, const Xy& drawableSize, const PlaySettings& settings);

} // namespace tw::app
