// Baking: drawing a container of many sprites once into a texture, so that it is drawn as one sprite (or one
// animated sprite for containers of animations).
#pragma once

#include "render/gfx/renderer.h"
#include "render/gfx/scene.h"
#include "render/gfx/texture.h"

#include <memory>

namespace tw::gfx {

/// A sprite showing a texture it rendered itself; the texture goes with the sprite.
class BakedSprite : public Sprite {
public:
    BakedSprite(std::shared_ptr<RenderTexture> target, std::string label);
    const std::shared_ptr<RenderTexture>& target() const { return target_; }

private:
    std::shared_ptr<RenderTexture> target_;
};

struct BakeOptions {
    /// Target pixels per unit of the container's parent: the scale the drawing is finally shown at.
    double resolution = 1;
    /// Where the parent's origin finally falls inside a target pixel (its translation's fractional part, in
    /// target pixels). The bake is exact when the parent is shown at that scale and that offset from whole
    /// pixels: sprites on fractions of a pixel are cut and sampled as they would be there.
    Vec2 offset;
    /// A baked sprite whose texture is drawn into again when it is large enough, else left alone.
    const BakedSprite* previous = nullptr;
    /// The least size of a new texture in target pixels, so that later bakes of the same thing can reuse it.
    int minimumWidth = 0;
    int minimumHeight = 0;
};

/// Renders `container` (its own transform, filters and masks included) into a texture and returns a sprite
/// that draws the same pixels in its place: positioned where the container is, its pivot at the container's
/// drawing's top-left floored to whole target pixels, so that the texture's pixels are the target's. The
/// texture covers the container's drawing bounds, so a filter inside that spills past them (an outline round
/// the outermost sprite) is cut there. A container that draws nothing gives an empty sprite.
std::unique_ptr<BakedSprite> bakeToSprite(Renderer& renderer, const Node& container, const BakeOptions& options = {});

/// Renders `container` once per frame of its first animated sprite (depth first), stepping every animated
/// sprite in it on by one frame between renders, into an animated sprite on `clock` that plays those frames
/// at the first animation's speed (and only if it plays), from frame 0, placed like bakeToSprite's result.
/// Frame i shows every animation i frames on from where it stood; the container's animations are left as
/// they were.
std::unique_ptr<AnimatedSprite> bakeToAnimatedSprite(Renderer& renderer, Node& container, FrameClock* clock,
                                                     const BakeOptions& options = {});

} // namespace tw::gfx
