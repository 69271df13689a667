// Baking containers into textures that line up with the target's pixels.
#include "render/gfx/bake.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <vector>

namespace tw::gfx {

namespace {

// What a bake covers, in whole target pixels.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The parent's space in target pixels, as it will finally be shown up to a whole-pixel translation.
Transform parentToTarget(const BakeOptions& options) {
    return {options.resolution, 0, 0, options.resolution, options.offset.x, options.offset.y};
}

// The container's drawing bounds in target pixels, floored outwards so that the texture's pixels are the
// target's. Only those bounds: whatever sizes itself by bounds (a filter over the whole room) sees the baked
// sprite as it saw the container.
std::optional<PixelRect> pixelBounds(const Node& container, const BakeOptions& options) {
    const auto bounds = drawingBounds(container, parentToTarget(options));
    if (!bounds) {
        return std::nullopt;
    }
    const int x0 = floorPixel(bounds->x);
    const int y0 = floorPixel(bounds->y);
    const int x1 = ceilPixel(bounds->x + bounds->width);
    const int y1 = ceilPixel(bounds->y + bounds->height);
    return PixelRect{x0, y0, x1 - x0, y1 - y0};
}

PixelRect unite(const PixelRect& a, const PixelRect& b) {
    const int x0 = std::min(a.x, b.x);
    const int y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.width, b.x + b.width);
    const int y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

std::shared_ptr<RenderTexture> targetFor(const PixelRect& rect, const BakeOptions& options) {
    if (options.previous && options.previous->target()) {
        const std::shared_ptr<RenderTexture>& reused = options.previous->target();
        if (reused->width() >= rect.width && reused->height() >= rect.height) {
            return reused;
        }
    }
    return std::make_shared<RenderTexture>(std::max(rect.width, options.minimumWidth),
                                           std::max(rect.height, options.minimumHeight));
}

void render(Renderer& renderer, const Node& container, RenderTexture& target, const PixelRect& rect,
            const BakeOptions& options) {
    renderer.renderExact(container, target, Transform::translation(-rect.x, -rect.y) * parentToTarget(options));
}

// The texture's top-left lands on the rectangle's, a whole target pixel, while the position stays the
// container's, so that moving the result moves it as the container would have moved.
void place(Sprite& sprite, const Node& container, const PixelRect& rect, const BakeOptions& options) {
    const double r = options.resolution;
    sprite.anchor = {0, 0};
    sprite.scale = {1 / r, 1 / r};
    sprite.position = container.position;
    sprite.pivot = {container.position.x * r + options.offset.x - rect.x,
                    container.position.y * r + options.offset.y - rect.y};
    sprite.zIndex = container.zIndex;
}

void stepOn(const std::vector<AnimatedSprite*>& animations) {
    for (AnimatedSprite* animation : animations) {
        if (animation->totalFrames() > 0) {
            animation->gotoAndStop((animation->currentFrame() + 1) % animation->totalFrames());
        }
    }
}

} // namespace

BakedSprite::BakedSprite(std::shared_ptr<RenderTexture> target, std::string label)
    : Sprite({}, std::move(label)), target_(std::move(target)) {}

std::unique_ptr<BakedSprite> bakeToSprite(Renderer& renderer, const Node& container, const BakeOptions& options) {
    assert(options.resolution > 0 && "a bake needs a positive resolution");
    const auto rect = pixelBounds(container, options);
    if (!rect) {
        auto empty = std::make_unique<BakedSprite>(nullptr, container.label);
        empty->position = container.position;
        empty->zIndex = container.zIndex;
        return empty;
    }
    std::shared_ptr<RenderTexture> target = targetFor(*rect, options);
    render(renderer, container, *target, *rect, options);
    auto sprite = std::make_unique<BakedSprite>(target, container.label);
    sprite->frame = {target->texture(),
                     {0, 0, static_cast<double>(rect->width), static_cast<double>(rect->height)},
                     "baked " + container.label};
    place(*sprite, container, *rect, options);
    return sprite;
}

std::unique_ptr<AnimatedSprite> bakeToAnimatedSprite(Renderer& renderer, Node& container, FrameClock* clock,
                                                     const BakeOptions& options) {
    assert(options.resolution > 0 && "a bake needs a positive resolution");
    std::vector<AnimatedSprite*> animations;
    forEachAnimatedSprite(container, [&](AnimatedSprite& animation) { animations.push_back(&animation); });
    const AnimatedSprite* first = animations.empty() ? nullptr : animations.front();
    const int frameCount = first ? std::max(1, first->totalFrames()) : 1;
    struct Start {
        int frame;
        bool playing;
    };
    std::vector<Start> starts;
    for (const AnimatedSprite* animation : animations) {
        starts.push_back({animation->currentFrame(), animation->playing()});
    }
    const auto restart = [&] {
        for (std::size_t i = 0; i < animations.size(); ++i) {
            if (animations[i]->totalFrames() > 0) {
                animations[i]->gotoAndStop(starts[i].frame);
            }
        }
    };

    // One texture size for every frame: frames may differ in their extents.
    std::optional<PixelRect> rect;
    for (int i = 0; i < frameCount; ++i) {
        if (const auto frameRect = pixelBounds(container, options)) {
            rect = rect ? unite(*rect, *frameRect) : *frameRect;
        }
        stepOn(animations);
    }
    restart();

    std::vector<TextureFrame> frames;
    if (rect) {
        for (int i = 0; i < frameCount; ++i) {
            auto target = std::make_shared<RenderTexture>(rect->width, rect->height);
            render(renderer, container, *target, *rect, options);
            // The frame's texture keeps its render target (and so its framebuffer) alive.
            std::shared_ptr<Texture> texture(target, target->texture().get());
            frames.push_back({std::move(texture),
                              {0, 0, static_cast<double>(rect->width), static_cast<double>(rect->height)},
                              "baked " + container.label + " " + std::to_string(i + 1)});
            stepOn(animations);
        }
    }
    restart();
    for (std::size_t i = 0; i < animations.size(); ++i) {
        if (starts[i].playing) {
            animations[i]->play();
        }
    }

    auto sprite = std::make_unique<AnimatedSprite>(std::move(frames), clock, container.label);
    sprite->animationSpeed = first ? first->animationSpeed : 0;
    if (sprite->totalFrames() > 0) {
        sprite->gotoAndPlay(0);
    }
    if (!first || !first->playing()) {
        sprite->stop();
    }
    if (rect) {
        place(*sprite, container, *rect, options);
    } else {
        sprite->position = container.position;
        sprite->zIndex = container.zIndex;
    }
    return sprite;
}

} // namespace tw::gfx
