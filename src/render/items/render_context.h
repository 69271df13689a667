// What every item renderer of a room is given: the game-wide render settings, the room and this frame's camera.
#pragma once

#include "campaign/campaign.h"
#include "render/colour/effect_filters.h"
#include "render/colour/room_spritesheets.h"
#include "render/draw_order/phase_times.h"
#include "render/draw_order/render_boxes.h"
#include "render/gfx/renderer.h"
#include "render/gfx/scene.h"
#include "world_state/game_state.h"

#include <string>
#include <vector>

namespace tw::render {

class BitmapFont;
class SpriteFactory;

/// The developer's drawing aids, shown only while cheats are on; all off by default.
struct DebugDrawing {
    /// Item type names whose bounding boxes are drawn.
    std::vector<std::string> boundingBoxTypes;
    bool roomScrollBounds = false;
    bool subRooms = false;
    /// Shadow masks are drawn over the room instead of masking the shadows, and the shadows are opaque.
    bool shadowMasks = false;

    bool any() const { return !boundingBoxTypes.empty() || roomScrollBounds || subRooms || shadowMasks; }
    friend bool operator==(const DebugDrawing&, const DebugDrawing&) = default;
};

/// Game-wide: the state read, the GL renderer, the sheets and the display choices.
struct RenderGeneral {
    GameState* gameState = nullptr;
    gfx::Renderer* renderer = nullptr;
    RoomSpritesheets* spritesheets = nullptr;
    SpriteOption spriteOption;
    bool paused = false;
    /// The death dialog is showing: the dying character's circle effect runs.
    bool deathMenuOpen = false;
    /// Device pixels per game pixel.
    double gameEngineUpscale = 1;
    /// The game-speed setting; animations play at its square root.
    double speedCoefficient = 1;
    gfx::FrameClock* clock = nullptr;
    /// For the colours of the rooms doors lead to; may be null.
    const Campaign* campaign = nullptr;
    /// The emulated screen in game pixels.
    Xy screenSize{256, 192};
    DebugDrawing debug;
    /// Told how long the draw order, the item ticks and sheet rebuilds took, while the frame rate is measured.
    PhaseTimes* phaseTimes = nullptr;
};

/// Shared by all items of a room for one frame.
struct RoomFrame {
    Xy cameraAngle{1, 0};
    Xy quarterAngle{1, 0};
    /// The two quarter-turned views draw every item sprite mirrored.
    bool flipped = false;
    bool dimmed = false;
    bool uncolourised = false;
    /// The room's machine colour, for the two-tone look.
    Rgb machineColour = 0xffffff;
};

struct ItemRenderContext {
    const RenderGeneral& general;
    RoomState& room;
    ItemInPlay& item;
    const RoomFrame& frame;
    const SpriteSheet& sheet;
    SpriteFactory& sprites;
    FilterCache& filters;
    /// A copy drawn inside a mirror.
    bool isReflection = false;
    /// The room's render boxes, for the faces of surfaces warped mid-turn; none for reflections.
    const RenderBoxes* renderBoxes = nullptr;
    /// The text font, loaded by the room renderer once the room has text to show; null otherwise.
    const BitmapFont* font = nullptr;
    /// Drawn over all items in uncolourised mode (floor-edge attribute clash); null otherwise.
    gfx::RenderLayer* colourClashLayer = nullptr;
    /// Drawn last, over everything in the room (floating text); null where there is no room renderer.
    gfx::RenderLayer* frontLayer = nullptr;
};

} // namespace tw::render
