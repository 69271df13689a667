// One frame of a room through the room render chain, read back from the hidden window.
#include "cli/room_frame_renderer.h"

#include "app/stage.h"
#include "cli/commands.h"
#include "cli/render_target.h"
#include "cli/room_in_play.h"
#include "render/hud/hud_renderer.h"
#include "render/room/room_render_chain.h"
#include "render/screen/crt_filter_chain.h"
#include "render/screen/upscale.h"

#include <algorithm>

namespace tw::cli {

namespace {

/// The stage of a window exactly the size of the emulated screen at the upscale: the scene in game pixels, shown
/// scaled by the upscale, as play draws it.
app::ScreenPlacement renderPlacement(const render::EmulatedResolution& resolution, int upscale) {
    app::ScreenPlacement placement;
    const double k = upscale;
    placement.upscale = {.gameEngineUpscale = k,
                         .cssUpscale = 1,
                         .gameEngineScreenSize = {resolution.width, resolution.height},
                         .canvasSize = {resolution.width * k, resolution.height * k},
                         .rotate90 = false};
    placement.sceneWidth = static_cast<int>(resolution.width);
    placement.sceneHeight = static_cast<int>(resolution.height);
    placement.stageWidth = static_cast<int>(resolution.width * k);
    placement.stageHeight = static_cast<int>(resolution.height * k);
    placement.gameToStage = {k, 0, 0, k, 0, 0};
    return placement;
}

} // namespace

RoomFrameRenderer::RoomFrameRenderer(const RoomFrameOptions& options) : options_(options) {
    target_ = hiddenRenderTarget(options.resolution, options.upscale);
    renderer_ = std::make_unique<gfx::Renderer>(*target_.context);
}

gfx::Image RoomFrameRenderer::draw(std::shared_ptr<const Campaign> campaign, const std::string& roomId,
                                   std::set<std::string>& missingIds) {
    RoomInPlay play(std::move(campaign), roomId);
    play.turnCamera(options_.turns);
    gfx::FrameClock clock;
    render::RoomRenderSettings settings;
    settings.gameState = &play.gameState();
    settings.campaign = &play.campaign();
    settings.renderer = renderer_.get();
    settings.spritesheets = &sheets_;
    settings.clock = &clock;
    settings.spriteOption = {options_.sprites, options_.uncolourised};
    // The scene is drawn in game pixels and scaled up at the end, as in play.
    settings.gameEngineUpscale = 1;
    const render::EmulatedResolution& resolution = target_.resolution;
    settings.screenSize = {resolution.width, resolution.height};
    settings.debug = options_.debug;
    render::RoomRenderChain chain(settings, play.room());
    chain.tick(0);
    play.run(options_.ms, [&](double frameMs) { chain.tick(frameMs); });

    // The stage scales game pixels to device pixels, through the CRT chain when asked, as in play.
    const app::ScreenPlacement placement = renderPlacement(resolution, options_.upscale);
    app::Stage stage;
    stage.place(placement);
    render::CrtScreen crt(options_.crt, placement.upscale);
    crt.setTimeMs(options_.ms);
    stage.setFrameFilters(crt.filters());
    std::unique_ptr<render::HudRenderer> hud;
    HudInputState hudInput;
    if (options_.hud) {
        if (!font_) {
            font_ = render::BitmapFont::load();
        }
        hud = std::make_unique<render::HudRenderer>(
            play.gameState(), chain.roomRenderer().sprites().sheet(), &clock, *font_,
            render::HudSettings{.onScreenControls = options_.device != "desktop", .showFps = options_.showFps},
            hudInput, [&chain](ItemInPlay& item, gfx::Node& parent) {
                return chain.roomRenderer().detachedLeafRenderer(item, parent);
            });
        hud->tick({.screenSize = {resolution.width, resolution.height}, .room = &play.room()});
    }
    stage.draw(*renderer_, &chain.graphics(), hud ? &hud->output() : nullptr);
    const auto& missing = chain.roomRenderer().sprites().missingIds();
    missingIds.insert(missing.begin(), missing.end());
    return renderer_->readPixels();
}

gfx::Image RoomFrameRenderer::label(std::string_view text, int width) {
    if (!font_) {
        font_ = render::BitmapFont::load();
    }
    renderer_->render(*font_->line(text), 0x000000ff);
    const gfx::Image window = renderer_->readPixels();
    constexpr int lineHeight = 8;
    gfx::Image line(std::min(width, window.width), std::min(lineHeight, window.height));
    for (int y = 0; y < line.height; ++y) {
        std::copy_n(window.at(0, y), static_cast<std::size_t>(line.width) * 4, line.at(0, y));
    }
    return line;
}

} // namespace tw::cli
