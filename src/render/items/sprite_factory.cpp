// Sprite creation from sheet ids.
#include "render/items/sprite_factory.h"

#include "render/draw_order/projection.h"

#include <cmath>
#include <stdexcept>

namespace tw::render {

namespace {

// Turns SpriteOptions into scene nodes. The create method chooses between one sprite and a
// container of cells, single resolves the id or falls back, and animated builds a sprite driven by
// the frame clock. Both kinds finish in place, which sets the pivot, flip and position. Ids the
// sheet lacks gather in missing_ along the way.
constexpr double goldenRatioStep = 0.618033988749895;
constexpr const char* fallbackId = "thisIsABug";

} // namespace

// The first source present wins: explicit pivot, explicit anchor, the frame's own pivot, then
// bottom centre. The frame's pivot counts only when no animation id is set.
void SpriteFactory::place(gfx::Sprite& sprite, const SheetFrame* frame, const SpriteOptions& options) const {
    if (options.pivot) {
        sprite.setPivotPixels(*options.pivot);
    } else if (options.anchor) {
        sprite.anchor = *options.anchor;
    } else if (frame && frame->pivot && options.animationId.empty()) {
        sprite.setPivotPixels({static_cast<double>(frame->pivot->x), static_cast<double>(frame->pivot->y)});
    } else {
        sprite.anchor = {0.5, 1};
    }
    // Two flips cancel, so asking to flip a frame that the sheet already marks as flipped draws it
    // unflipped.
    sprite.flipX = options.flipX != (frame && frame->flipX);
    sprite.position = options.position;
}

std::unique_ptr<gfx::AnimatedSprite> SpriteFactory::animated(const SpriteOptions& options) {
    const auto animation = sheet_->animation(options.animationId);
    if (!animation) {
        throw std::runtime_error("no animation with id \"" + options.animationId + "\" in the current spritesheet");
    }
    std::vector<gfx::TextureFrame> frames;
    for (const SheetFrame* f : animation->frames) {
        frames.push_back(f->frame);
    }
    if (options.reverse) {
        std::reverse(frames.begin(), frames.end());
    }
    auto sprite = std::make_unique<gfx::AnimatedSprite>(std::move(frames), clock_,
                                                        options.label.empty() ? options.animationId : options.label);
    // The clock runs on real frame time, so the game speed s makes animations play sqrt(s) times as fast.
    const double s = speedCoefficient_;
    sprite->animationSpeed = options.paused || s <= 0 ? 0 : animation->animationSpeed * std::sqrt(s);
    sprite->loop = !options.playOnce;
    // Phase 0.5 of 8 frames starts at frame 4; phase 1 would give 8, which the clamp brings back
    // to 7.
    const int start = static_cast<int>(std::floor(options.startFramePhase * sprite->totalFrames()));
    sprite->gotoAndPlay(std::clamp(start, 0, sprite->totalFrames() - 1));
    if (options.paused) {
        sprite->stop();
    }
    // Reversing touched only the copied list, so this is the sheet's first frame even when playing
    // backwards.
    place(*sprite, animation->frames.front(), options);
    return sprite;
}

std::unique_ptr<gfx::Node> SpriteFactory::single(const SpriteOptions& options) {
    if (!options.animationId.empty()) {
        // Checked here because animated throws on an unknown id. Clearing the animation id sends
        // the second call down the texture path, so the recursion ends after one step.
        if (!sheet_->hasAnimation(options.animationId)) {
            missing_.insert(options.animationId);
            SpriteOptions fallback = options;
            fallback.animationId.clear();
            fallback.textureId = fallbackId;
            return single(fallback);
        }
        return animated(options);
    }
    // An empty texture id gives an empty frame and is not recorded as missing.
    const SheetFrame* frame = options.textureId.empty() ? nullptr : sheet_->frame(options.textureId);
    if (!frame && !options.textureId.empty()) {
        missing_.insert(options.textureId);
        frame = sheet_->frame(fallbackId);
    }
    auto sprite = std::make_unique<gfx::Sprite>(frame ? frame->frame : gfx::TextureFrame{},
                                                options.label.empty() ? options.textureId : options.label);
    place(*sprite, frame, options);
    return sprite;
}

std::unique_ptr<gfx::Node> SpriteFactory::create(const SpriteOptions& options) {
    const Times& t = options.times;
    // The length of the vector stands in for a cell count: 1 by 1 by 1 gives about 1.73 and stays
    // single, 2 by 1 by 1 gives about 2.45 and becomes a grid.
    const double count = std::sqrt(t.x * t.x + t.y * t.y + t.z * t.z);
    if (count < 2) {
        return single(options);
    }
    auto container = std::make_unique<gfx::Node>(options.label.empty() ? "timesXyz" : options.label);
    container->position = options.position;
    const int cx = static_cast<int>(t.x);
    const int cy = static_cast<int>(t.y);
    const int cz = static_cast<int>(t.z);
    // Cells farther from the viewer are added first, so nearer ones draw over them.
    const bool xDown = projectBlockToScreen({1, 0, 0}, options.quarterAngle).y > 0;
    const bool yDown = projectBlockToScreen({0, 1, 0}, options.quarterAngle).y > 0;
    for (int k = 1; k <= cz; ++k) {
        for (int jj = 1; jj <= cy; ++jj) {
            const int j = yDown ? jj : cy + 1 - jj;
            for (int ii = 1; ii <= cx; ++ii) {
                const int i = xDown ? ii : cx + 1 - ii;
                SpriteOptions cell = options;
                cell.times = {};
                // Numbered by grid place, not drawing order, so a cell keeps its phase when the
                // view reverses the loops. With cx 2 and cy 3, cell (2,3,1) is number 5, and 5
                // steps from phase 0 leave about 0.09.
                const int n = (i - 1) + (j - 1) * cx + (k - 1) * cx * cy;
                cell.startFramePhase = std::fmod(options.startFramePhase + n * goldenRatioStep, 1.0);
                const Xy offset = projectBlockToScreen({i - 1.0, j - 1.0, k - 1.0}, options.quarterAngle);
                cell.position = {offset.x, offset.y};
                cell.label = "(" + std::to_string(i) + "," + std::to_string(j) + "," + std::to_string(k) + ")";
                container->addChild(single(cell));
            }
        }
    }
    return container;
}

} // namespace tw::render
