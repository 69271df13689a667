// Movable objects and still things drawn from one sprite: sliding, portable and pushable blocks, platforms,
// the dead fish, hush puppies, balls, scenery crowns and the rolling spiky ball.
#include "render/draw_order/camera_angle.h"
#include "render/items/appearance.h"
#include "render/items/baked_drawing.h"

#include <cmath>
#include <numbers>

namespace tw::render {

namespace {

// The spiky ball turns by how far it has slid; the view's quarter turns shift the phase.
int spikyBallFrame(const ItemRenderContext& c) {
    const auto* config = configAs<SlidingDeadlyConfig>(c.item);
    const Xy q = c.frame.quarterAngle;
    double turn = std::atan2(q.y, q.x) / (2 * std::numbers::pi);
    if (turn < 0) {
        turn += 1;
    }
    const double offset = std::round(turn * 4) * 8;
    // The distance travelled is approximated by the position along the sliding axes: a ball's frame only
    // needs to change as it rolls.
    const Box& box = c.item.state.box;
    const double distance = std::abs(box.x) + std::abs(box.y);
    const int phase = config ? config->startingPhase : 1;
    return (static_cast<int>(std::floor((distance + offset) * 2 / 16)) + phase) % 2 + 1;
}

std::string textureFor(const ItemRenderContext& c) {
    const ItemInPlay& item = c.item;
    if (const auto* config = configAs<SlidingBlockConfig>(item)) {
        return config->style == SlidingBlockStyle::book ? "book.d2" : std::string(enumName(config->style));
    }
    if (const auto* config = configAs<PortableBlockConfig>(item)) {
        return std::string(enumName(config->style));
    }
    if (const auto* config = configAs<SceneryCrownConfig>(item)) {
        return "crown." + std::string(enumName(config->planet));
    }
    switch (item.type) {
    case ItemType::pushableBlock:
        return "stepStool";
    case ItemType::movingPlatform:
        return "sandwich";
    case ItemType::moveableDeadly:
        return "fish.dead";
    case ItemType::hushPuppy:
        return "hushPuppy";
    case ItemType::ball:
        return "ball";
    case ItemType::slidingDeadly:
        return "spikyBall." + std::to_string(spikyBallFrame(c));
    default:
        return "thisIsABug";
    }
}

std::string key(const ItemRenderContext& c) {
    return quarterKey(c) + "," + textureFor(c);
}

std::unique_ptr<gfx::Node> build(const ItemRenderContext& c) {
    SpriteOptions options = spriteOptions(c, textureFor(c) + variantSuffix(c, false, false, false));
    options.times = itemTimes(c.item);
    return bakedDrawing(c, c.sprites.create(options));
}

} // namespace

const AppearanceFamily simpleObjectAppearance{key, build};

} // namespace tw::render
