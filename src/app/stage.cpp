// The passes of a frame's drawing: the game and the HUD into the stage texture, through the CRT chain when it is
// on, the result into the window.
#include "app/stage.h"

namespace tw::app {

namespace {

std::unique_ptr<gfx::RenderTexture> sized(std::unique_ptr<gfx::RenderTexture> texture, int width, int height) {
    if (!texture || texture->width() != width || texture->height() != height) {
        return std::make_unique<gfx::RenderTexture>(width, height);
    }
    return texture;
}

} // namespace

void Stage::place(const ScreenPlacement& placement, bool crtFilter) {
    const bool crtChanged = !crt_ || crt_->on() != crtFilter || placement.upscale != placement_.upscale;
    placement_ = placement;
    if (placement.empty()) {
        texture_.reset();
        filtered_.reset();
    } else {
        texture_ = sized(std::move(texture_), placement.stageWidth, placement.stageHeight);
    }
    if (crtChanged) {
        crt_ = std::make_unique<render::CrtScreen>(crtFilter, placement.upscale);
    }
    if (!shown_) {
        shown_ = window_.add(std::make_unique<gfx::Sprite>(gfx::TextureFrame{}, "stage"));
        shown_->anchor = {0, 0};
        crtInput_ = crtPass_.add(std::make_unique<gfx::Sprite>(gfx::TextureFrame{}, "crtInput"));
        crtInput_->anchor = {0, 0};
    }
    gfx::RenderTexture* shownTexture = texture_.get();
    if (texture_ && crt_->on()) {
        filtered_ = sized(std::move(filtered_), placement.stageWidth, placement.stageHeight);
        crtInput_->frame = gfx::wholeTexture(texture_->texture());
        crtPass_.filters = crt_->filters();
        crtPass_.filterArea =
            gfx::Rect{0, 0, static_cast<double>(placement.stageWidth), static_cast<double>(placement.stageHeight)};
        shownTexture = filtered_.get();
    } else {
        filtered_.reset();
        crtInput_->frame = {};
        crtPass_.filters.clear();
    }
    shown_->frame = shownTexture ? gfx::wholeTexture(shownTexture->texture()) : gfx::TextureFrame{};
    shown_->position = placement.offset;
    shown_->scale = {placement.displayScale, placement.displayScale};
}

void Stage::advanceCrt(double frameMs) {
    if (crt_) {
        crt_->advance(frameMs);
    }
}

void Stage::setCrtTimeMs(double ms) {
    if (crt_) {
        crt_->setTimeMs(ms);
    }
}

void Stage::draw(gfx::Renderer& renderer, const gfx::Node* graphics, const gfx::Node* overlay) {
    if (!graphics || !texture_) {
        renderer.render(gfx::Node{}, 0x000000ff);
        return;
    }
    renderer.render(*graphics, *texture_, 0x000000ff, placement_.gameToStage);
    if (overlay) {
        renderer.render(*overlay, *texture_, std::nullopt, placement_.gameToStage);
    }
    if (filtered_) {
        renderer.render(crtPass_, *filtered_, 0x000000ff);
    }
    renderer.render(window_, 0x000000ff);
}

} // namespace tw::app
