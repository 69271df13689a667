// The seam through which the frame loop draws the current room: a view built anew for every room shown.
#pragma once

#include "render/colour/sprite_sheet.h"
#include "render/items/item_leaf_renderer.h"
#include "render/items/render_context.h"
#include "render/screen/upscale.h"

#include <functional>
#include <memory>

namespace tw {
struct Campaign;
struct GameState;
struct RoomState;
} // namespace tw

namespace tw::gfx {
class FrameClock;
class Node;
class Renderer;
} // namespace tw::gfx

namespace tw::render {
class PhaseTimes;
} // namespace tw::render

namespace tw::audio {
class AudioNode;
class SoundEngine;
} // namespace tw::audio

namespace tw::app {

/// What a room view is built from; all of it outlives the view.
struct RoomViewInputs {
    const Campaign& campaign;
    GameState& gameState;
    RoomState& room;
    gfx::Renderer& renderer;
    const render::Upscale& upscale;
    bool paused = false;
    /// `displaySettings.sprites` and `gameSpeed` in force.
    render::SpriteOption spriteOption;
    double gameSpeed = 1.2;
    /// The debugging aids drawn over the room (cheats on).
    render::DebugDrawing debug;
    /// The sound engine (it knows whether sound is muted), and the main gain node the room's sounds feed.
    audio::SoundEngine& sound;
    std::shared_ptr<audio::AudioNode> soundOutput;
    /// Told the scene's sub-phase and sheet rebuild times for the frame-timing statistics; may be null.
    render::PhaseTimes* phaseTimes = nullptr;
};

/// The drawing of one room. The frame loop ticks it once per frame after the simulation and draws its graphics
/// in the scene: game pixels, one scene pixel each, the origin at the top-left of the game screen
/// (`Upscale::gameEngineScreenSize`).
class RoomView {
public:
    virtual ~RoomView() = default;
    /// `deltaMS` is the frame's game time (0 while paused).
    virtual void tick(double deltaMS) = 0;
    virtual gfx::Node& graphics() = 0;

    /// What the HUD draws from: the room's sprite sheet, the animation clock and the drawings of a carried item
    /// (which go before the view); none for views without art.
    struct Art {
        const render::SpriteSheet* sheet = nullptr;
        gfx::FrameClock* clock = nullptr;
        render::DetachedLeafRenderers itemDrawings;
    };
    virtual Art art() { return {}; }
};

/// Called whenever the room, the upscale, the paused flag, the sprite option or the game speed changes; the previous
/// view is destroyed first.
using RoomViewFactory = std::function<std::unique_ptr<RoomView>(const RoomViewInputs&)>;

} // namespace tw::app
