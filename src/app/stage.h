// Draws the room's graphics into the stage at the engine upscale, the HUD over them, optionally the whole through
// the CRT chain, then the stage into the window: scaled the rest of the way with nearest-neighbour sampling,
// centred, black around it.
#pragma once

#include "app/screen_placement.h"
#include "render/gfx/renderer.h"
#include "render/screen/crt_filter_chain.h"

#include <memory>

namespace tw::app {

class Stage {
public:
    /// Takes the size and transforms of a new placement, and whether the CRT look is on; the stage textures are
    /// remade when their size changed and the chain when the placement or the setting did.
    void place(const ScreenPlacement& placement, bool crtFilter = false);

    /// Draws one frame into the window: black with `graphics` and then `overlay` on the stage, or only black
    /// without graphics.
    void draw(gfx::Renderer& renderer, const gfx::Node* graphics, const gfx::Node* overlay = nullptr);

    /// The CRT noise's time: ms since the chain was made.
    void advanceCrt(double frameMs);
    void setCrtTimeMs(double ms);
    bool crtOn() const { return crt_ && crt_->on(); }

private:
    ScreenPlacement placement_;
    std::unique_ptr<gfx::RenderTexture> texture_;
    /// With the CRT look: the stage texture through the chain into a second texture, which the window shows.
    std::unique_ptr<render::CrtScreen> crt_;
    std::unique_ptr<gfx::RenderTexture> filtered_;
    gfx::Node crtPass_;
    gfx::Sprite* crtInput_ = nullptr;
    /// The window's tree: one sprite showing the stage texture.
    gfx::Node window_;
    gfx::Sprite* shown_ = nullptr;
};

} // namespace tw::app
