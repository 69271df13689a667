// One frame of a room through the room render chain, read back from the hidden window.
#include "cli/room_frame_renderer.h"

#include "cli/commands.h"
#include "cli/render_target.h"
#include "cli/room_in_play.h"
#include "render/room/room_render_chain.h"

#include <algorithm>

namespace tw::cli {

RoomFrameRenderer::RoomFrameRenderer(const RoomFrameOptions& options) : options_(options) {
    if (!(options.ms >= 0)) {
        throw UsageError("--ms must be 0 or more");
    }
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
    settings.gameEngineUpscale = options_.upscale;
    settings.screenSize = {target_.resolution.width, target_.resolution.height};
    render::RoomRenderChain chain(settings, play.room());
    chain.tick(0);
    play.run(options_.ms, [&](double frameMs) { chain.tick(frameMs); });

    // The stage scales game pixels to device pixels.
    const auto upscale = static_cast<double>(options_.upscale);
    renderer_->render(chain.graphics(), 0x000000ff, gfx::Transform{upscale, 0, 0, upscale, 0, 0});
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
