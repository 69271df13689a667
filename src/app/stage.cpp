// The passes of a frame's drawing: the game into the scene texture, then (through any frame filters) into the
// window.
#include "app/stage.h"

namespace tw::app {

namespace {

// Turns a placement into at most two offscreen textures and two one-sprite trees, then renders
// each frame through them. Both place and setFrameFilters end in arrange, which sizes the textures
// and points the sprites at them, so draw changes no layout of its own. Until a placement with a
// real size arrives there is no scene texture, and draw only blackens the window.
gfx::Sprite* cornerSprite(gfx::Node& parent, const char* label) {
    auto* sprite = parent.add(std::make_unique<gfx::Sprite>(gfx::TextureFrame{}, label));
    sprite->anchor = {0, 0};
    return sprite;
}

void fit(std::unique_ptr<gfx::RenderTexture>& texture, int width, int height) {
    // Zero is how arrange asks for no texture at all; an unchanged size keeps the existing one.
    if (width <= 0 || height <= 0) {
        texture.reset();
    } else if (!texture || texture->width() != width || texture->height() != height) {
        texture = std::make_unique<gfx::RenderTexture>(width, height);
    }
}

} // namespace

void Stage::place(const ScreenPlacement& placement) {
    placement_ = placement;
    arrange();
}

void Stage::setFrameFilters(std::vector<std::shared_ptr<const gfx::Filter>> filters) {
    filters_ = std::move(filters);
    arrange();
}

void Stage::arrange() {
    // The sprites join their trees once; later calls only update them through the kept pointers.
    if (!shown_) {
        upscaled_ = cornerSprite(stageTree_, "scene");
        shown_ = cornerSprite(window_, "stage");
    }
    const bool empty = placement_.empty();
    fit(scene_, empty ? 0 : placement_.sceneWidth, empty ? 0 : placement_.sceneHeight);
    fit(stage_, empty || filters_.empty() ? 0 : placement_.stageWidth,
        empty || filters_.empty() ? 0 : placement_.stageHeight);
    const double engine = placement_.upscale.gameEngineUpscale;
    upscaled_->frame = scene_ ? gfx::wholeTexture(scene_->texture()) : gfx::TextureFrame{};
    upscaled_->scale = {engine, engine};
    upscaled_->filters = filters_;
    // The filtered stage already contains the engine upscale: with engine 3 and displayScale 1.5,
    // the bare scene is shown at 4.5 but the stage at 1.5.
    const double shownScale = stage_ ? placement_.displayScale : engine * placement_.displayScale;
    shown_->frame = stage_   ? gfx::wholeTexture(stage_->texture())
                    : scene_ ? gfx::wholeTexture(scene_->texture())
                             : gfx::TextureFrame{};
    shown_->position = placement_.offset;
    shown_->scale = {shownScale, shownScale};
}

void Stage::draw(gfx::Renderer& renderer, const gfx::Node* graphics, const gfx::Node* overlay) {
    if (!graphics || !scene_) {
        renderer.render(gfx::Node{}, 0x000000ff);
        return;
    }
    renderer.render(*graphics, *scene_, 0x000000ff, placement_.gameToScene);
    if (overlay) {
        // No clear colour is given here, so the overlay is added to the graphics just drawn.
        renderer.render(*overlay, *scene_, std::nullopt, placement_.gameToScene);
    }
    if (stage_) {
        renderer.render(stageTree_, *stage_, 0x000000ff);
    }
    renderer.render(window_, 0x000000ff);
}

} // namespace tw::app
