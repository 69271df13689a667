// The room renderer chain behind the frame loop's room view.
#include "app/room_render_view.h"

#include "render/gfx/scene.h"
#include "render/room/room_render_chain.h"

namespace tw::app {

namespace {

/// What every room of the game draws from.
struct SharedDrawing {
    render::RoomSpritesheets sheets;
    gfx::FrameClock clock;
};

class RoomRenderView final : public RoomView {
public:
    RoomRenderView(const render::RoomRenderSettings& settings, RoomState& room)
        : chain_(settings, room), clock_(settings.clock) {}

    void tick(double deltaMS) override { chain_.tick(deltaMS); }
    gfx::Node& graphics() override { return chain_.graphics(); }
    Art art() override {
        render::RoomRenderer& room = chain_.roomRenderer();
        return {&room.sprites().sheet(), clock_,
                [&room](ItemInPlay& item, gfx::Node& parent) { return room.detachedLeafRenderer(item, parent); }};
    }

private:
    render::RoomRenderChain chain_;
    gfx::FrameClock* clock_;
};

} // namespace

RoomViewFactory roomRenderViews(const std::string& firstSpriteOptionName) {
    auto shared = std::make_shared<SharedDrawing>();
    // Decoding the art needs no window: it runs while the window opens.
    shared->sheets.prepareImage(firstSpriteOptionName);
    return [shared](const RoomViewInputs& inputs) -> std::unique_ptr<RoomView> {
        render::RoomRenderSettings settings;
        settings.gameState = &inputs.gameState;
        settings.campaign = &inputs.campaign;
        settings.renderer = &inputs.renderer;
        settings.spritesheets = &shared->sheets;
        settings.clock = &shared->clock;
        settings.spriteOption = inputs.spriteOption;
        // The stage draws the scene in game pixels and scales it up once at the end (see Stage).
        settings.gameEngineUpscale = 1;
        settings.screenSize = inputs.upscale.gameEngineScreenSize;
        settings.gameSpeed = inputs.gameSpeed;
        settings.paused = inputs.paused;
        settings.debug = inputs.debug;
        settings.phaseTimes = inputs.phaseTimes;
        return std::make_unique<RoomRenderView>(settings, inputs.room);
    };
}

} // namespace tw::app
