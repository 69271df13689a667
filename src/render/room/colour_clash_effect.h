// The teleport and death effect: a circle closing on the character while the room outside it falls into
// two-colour attribute blocks in the manner of the 8-bit machine.
#pragma once

#include "render/room/room_renderer.h"

#include <memory>
#include <optional>

namespace tw::render {

struct ColourClashParameters {
    double innerSpeed = 0;
    double innerOffset = 0;
    double innerMinimum = 0;
    double blackOffset = 0;
    double blackMinimum = 0;
    double darkening = 0;
    double feathering = 0;
    double distancePower = 0;
    double timeStep = 0;
    bool death = false;
};

/// The effect's subject this frame: a dying character while the death menu shows, else the current
/// character teleporting out of or into the room. Progress runs 0-1.
struct ColourClashSubject {
    const ItemInPlay* item = nullptr;
    double progress = 0;
    ColourClashParameters parameters;
};

std::optional<ColourClashSubject> colourClashSubject(const GameState& game, const RoomState& room, bool deathMenuOpen,
                                                     bool uncolourised);

/// The effect's fragment program.
gfx::ShaderFilter colourClashFilter();

class ColourClashCircleEffectRenderer {
public:
    ColourClashCircleEffectRenderer(const RenderGeneral& general, RoomRenderer& room);
    /// After the room is drawn and placed: sets or clears the filter on the room's graphics.
    void tick();
    bool active() const { return active_; }

private:
    const RenderGeneral& general_;
    RoomRenderer& room_;
    std::shared_ptr<gfx::Texture> zxLut_;
    std::shared_ptr<gfx::Texture> deathLut_;
    bool active_ = false;
};

} // namespace tw::render
