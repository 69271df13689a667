// Drawing rooms into images headlessly: one GL context, renderer and set of sheets for any number of rooms.
#pragma once

#include "campaign/campaign.h"
#include "cli/render_target.h"
#include "render/colour/room_spritesheets.h"
#include "render/gfx/image.h"
#include "render/gfx/renderer.h"
#include "render/items/render_context.h"
#include "render/text/bitmap_font.h"

#include <memory>
#include <set>
#include <string>

namespace tw::cli {

struct RoomFrameOptions {
    std::string sprites = "Cubewright";
    bool uncolourised = false;
    std::string resolution = "zxSpectrum";
    int upscale = 1;
    int turns = 0;
    /// Game time to run before drawing.
    double ms = 0;
    /// The whole frame through the CRT chain at the time `ms`.
    bool crt = false;
    /// The HUD as at the start of a new game; phones and tablets show the on-screen controls.
    bool hud = false;
    std::string device = "desktop";
    bool showFps = false;
    /// The cheats' debugging aids over the room.
    render::DebugDrawing debug;
};

class RoomFrameRenderer {
public:
    /// Fails as a usage error for an unknown resolution, an upscale below 1 or a negative time.
    explicit RoomFrameRenderer(const RoomFrameOptions& options);

    /// One frame of the room as the game shows it on entry, after `ms` of play. Sprites the art lacks are added
    /// to `missingIds`.
    gfx::Image draw(std::shared_ptr<const Campaign> campaign, const std::string& roomId,
                    std::set<std::string>& missingIds);

    /// `text` in the game's font, white on black, one line high and `width` wide (cut off beyond it).
    gfx::Image label(std::string_view text, int width);

private:
    RoomFrameOptions options_;
    RenderTarget target_;
    std::unique_ptr<gfx::Renderer> renderer_;
    render::RoomSpritesheets sheets_;
    std::unique_ptr<render::BitmapFont> font_;
};

} // namespace tw::cli
