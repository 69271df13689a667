// Building the per-room chain.
#include "render/room/room_render_chain.h"

namespace tw::render {

RoomRenderChain::RoomRenderChain(const RoomRenderSettings& settings, RoomState& room) {
    general_.gameState = settings.gameState;
    general_.campaign = settings.campaign;
    general_.renderer = settings.renderer;
    general_.spritesheets = settings.spritesheets;
    general_.clock = settings.clock;
    general_.gameEngineUpscale = settings.gameEngineUpscale;
    general_.screenSize = settings.screenSize;
    general_.speedCoefficient = settings.gameSpeed;
    general_.paused = settings.paused;
    general_.deathMenuOpen = settings.deathMenuOpen;
    general_.debug = settings.debug;
    general_.phaseTimes = settings.phaseTimes;
    RoomSpritesheets& sheets = *settings.spritesheets;
    sheets.loadImage(*settings.renderer, settings.spriteOption.name);
    // Paused under a dialog (any but the death dialog), the room is drawn in the art's two-tone look, or greyed
    // where the art has none.
    const bool paused = settings.paused && !settings.deathMenuOpen;
    general_.spriteOption = settings.spriteOption;
    if (paused && sheets.supportsUncolourised()) {
        general_.spriteOption.uncolourised = true;
    }
    PhaseStopwatch stopwatch(settings.phaseTimes);
    const bool rebuilt = sheets.rebuild(*settings.renderer, parseEnum<Planet>(room.planet).value_or(Planet::grimhold),
                                        room.color, general_.spriteOption);
    if (rebuilt && settings.phaseTimes) {
        settings.phaseTimes->recordSpritesheetRebuild(stopwatch.lap());
    }
    scroll_ = std::make_unique<RoomScrollRenderer>(general_, std::make_unique<RoomRenderer>(general_, room));
    clash_ = std::make_unique<ColourClashCircleEffectRenderer>(general_, scroll_->inner());
    if (paused && !general_.spriteOption.uncolourised) {
        scroll_->graphics().tint = 0x999999;
    }
}

void RoomRenderChain::tick(double deltaMS) {
    if (general_.clock) {
        general_.clock->tick(deltaMS);
    }
    scroll_->tick(deltaMS);
    // The circle is centred on the character where the scroll has just put it.
    clash_->tick();
}

} // namespace tw::render
