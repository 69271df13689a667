// Draws a frame in two steps: the room's graphics into the scene texture in game pixels, then the scene into the
// window, scaled up by the whole upscale once with nearest-neighbour sampling, centred, black around it.
// Whole-frame filters (the CRT look) run on the way, over the scene scaled to the stage at the engine upscale.
#pragma once

#include "app/screen_placement.h"
#include "render/gfx/renderer.h"

#include <memory>
#include <vector>

namespace tw::app {

class Stage {
public:
    /// Takes the sizes and transforms of a new placement; the textures are remade when their sizes changed.
    void place(const ScreenPlacement& placement);

    /// Filters the whole picture passes through, in order, at the stage's resolution (canvas pixels: the scene
    /// scaled by the engine upscale), before it is shown at the rest of the upscale. None by default.
    void setFrameFilters(std::vector<std::shared_ptr<const gfx::Filter>> filters);

    /// Draws one frame into the window: black with `graphics` and then `overlay` (the HUD) on the stage, or only
    /// black without graphics.
    void draw(gfx::Renderer& renderer, const gfx::Node* graphics, const gfx::Node* overlay = nullptr);

private:
    void arrange();

    ScreenPlacement placement_;
    std::vector<std::shared_ptr<const gfx::Filter>> filters_;
    /// The frame in game pixels; drawing here rather than at the upscale keeps the shading work to the size of
    /// the emulated screen, which is what bounds the frame rate with a software rasteriser.
    std::unique_ptr<gfx::RenderTexture> scene_;
    /// Only with frame filters: the scene at the engine upscale, filtered.
    std::unique_ptr<gfx::RenderTexture> stage_;
    /// The filtered stage's tree: the scene scaled by the engine upscale, through the frame filters.
    gfx::Node stageTree_;
    gfx::Sprite* upscaled_ = nullptr;
    /// The window's tree: one sprite showing the scene (or the filtered stage) at the rest of the upscale.
    gfx::Node window_;
    gfx::Sprite* shown_ = nullptr;
};

} // namespace tw::app
