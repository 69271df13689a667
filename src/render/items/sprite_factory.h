// Making sprites and animated sprites from the room sheet by texture or animation id, repeated over a grid of
// cells when asked. A missing id draws the "thisIsABug" art and is remembered.
#pragma once

#include "campaign/definition_configs.h"
#include "campaign/geometry.h"
#include "render/colour/sprite_sheet.h"
#include "render/gfx/scene.h"

#include <memory>
#include <optional>
#include <set>
#include <string>

namespace tw::render {

struct SpriteOptions {
    std::string textureId;
    /// Takes precedence over the texture id.
    std::string animationId;
    bool flipX = false;
    std::optional<gfx::Vec2> anchor;
    /// Pixels from the frame's top-left.
    std::optional<gfx::Vec2> pivot;
    gfx::Vec2 position;
    std::string label;
    /// Repeats along x, y and z; 2 or more cells build a container of one sprite per cell.
    Times times;
    Xy quarterAngle{1, 0};
    /// 0-1: where in the animation to start; repeated cells spread theirs by the golden ratio.
    double startFramePhase = 0;
    bool reverse = false;
    bool playOnce = false;
    bool paused = false;
};

class SpriteFactory {
public:
    SpriteFactory(const SpriteSheet& sheet, gfx::FrameClock* clock, double speedCoefficient)
        : sheet_(&sheet), clock_(clock), speedCoefficient_(speedCoefficient) {}

    std::unique_ptr<gfx::Node> create(const SpriteOptions& options);
    /// Throws "no animation with id ... in the current spritesheet" when the sheet lacks it.
    std::unique_ptr<gfx::AnimatedSprite> animated(const SpriteOptions& options);

    const SpriteSheet& sheet() const { return *sheet_; }
    /// Ids asked for that the art lacks, drawn as the fallback.
    const std::set<std::string>& missingIds() const { return missing_; }

private:
    std::unique_ptr<gfx::Node> single(const SpriteOptions& options);
    void place(gfx::Sprite& sprite, const SheetFrame* frame, const SpriteOptions& options) const;

    const SpriteSheet* sheet_;
    gfx::FrameClock* clock_;
    double speedCoefficient_;
    std::set<std::string> missing_;
};

} // namespace tw::render
