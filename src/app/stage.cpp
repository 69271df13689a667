// The two passes of a frame's drawing: the game into the stage texture, the stage texture into the window.
#include "app/stage.h"

namespace tw::app {

void Stage::place(const ScreenPlacement& placement) {
    placement_ = placement;
    // With no stage area there is no texture, and draw then shows only black.
    if (placement.empty()) {
        texture_.reset();
    } else if (!texture_ || texture_->width() != placement.stageWidth || texture_->height() != placement.stageHeight) {
        texture_ = std::make_unique<gfx::RenderTexture>(placement.stageWidth, placement.stageHeight);
    }
    if (!shown_) {
        shown_ = window_.add(std::make_unique<gfx::Sprite>(gfx::TextureFrame{}, "stage"));
        shown_->anchor = {0, 0};
    }
    // Set on every call, since the texture may just have been remade or dropped.
    shown_->frame = texture_ ? gfx::wholeTexture(texture_->texture()) : gfx::TextureFrame{};
    shown_->position = placement.offset;
    // With the anchor at the top-left, a 768-pixel stage at display scale 2 in a 1600-pixel
    // drawable covers 1536 pixels, from offset 32.
    shown_->scale = {placement.displayScale, placement.displayScale};
}

void Stage::draw(gfx::Renderer& renderer, const gfx::Node* graphics) {
    if (!graphics || !texture_) {
        renderer.render(gfx::Node{}, 0x000000ff);
        return;
    }
    // The stage texture must be filled before the window pass, which samples it.
    renderer.render(*graphics, *texture_, 0x000000ff, placement_.gameToStage);
    renderer.render(window_, 0x000000ff);
}

} // namespace tw::app
