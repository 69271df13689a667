// The per-room chain the main loop builds for each room entered: the scroller around the colour-clash effect
// around the room renderer.
#pragma once

#include "render/room/colour_clash_effect.h"
#include "render/room/room_scroll.h"

namespace tw::render {

/// Everything the application chooses for drawing a room.
struct RoomRenderSettings {
    GameState* gameState = nullptr;
    const Campaign* campaign = nullptr;
    gfx::Renderer* renderer = nullptr;
    RoomSpritesheets* spritesheets = nullptr;
    gfx::FrameClock* clock = nullptr;
    SpriteOption spriteOption;
    double gameEngineUpscale = 1;
    /// The emulated screen in game pixels.
    Xy screenSize{256, 192};
    double gameSpeed = 1;
    bool paused = false;
    bool deathMenuOpen = false;
    DebugDrawing debug;
    /// Told the scene sub-phase and sheet rebuild times while the frame rate is measured; may be null.
    PhaseTimes* phaseTimes = nullptr;
};

class RoomRenderChain {
public:
    /// Loads the option's sheet if needed and recolours it for the room.
    RoomRenderChain(const RoomRenderSettings& settings, RoomState& room);
    void tick(double deltaMS);
    /// Drawn into the emulated-resolution stage.
    gfx::Node& graphics() { return scroll_->graphics(); }
    RoomRenderer& roomRenderer() { return scroll_->inner(); }

private:
    RenderGeneral general_;
    std::unique_ptr<RoomScrollRenderer> scroll_;
    std::unique_ptr<ColourClashCircleEffectRenderer> clash_;
};

} // namespace tw::render
