// Draws the room's graphics into the stage at the engine upscale, then the stage into the window: scaled the
// rest of the way with nearest-neighbour sampling, centred, black around it.
#pragma once

#include "app/screen_placement.h"
#include "render/gfx/renderer.h"

#include <memory>

namespace tw::app {

class Stage {
public:
    /// Takes the size and transforms of a new placement; the stage texture is remade when its size changed.
    void place(const ScreenPlacement& placement);

    /// Draws one frame into the window: black with `graphics` on the stage, or only black without.
    void draw(gfx::Renderer& renderer, const gfx::Node* graphics);

private:
    ScreenPlacement placement_;
    std::unique_ptr<gfx::RenderTexture> texture_;
    /// The window's tree: one sprite showing the stage texture.
    gfx::Node window_;
    gfx::Sprite* shown_ = nullptr;
};

} // namespace tw::app
