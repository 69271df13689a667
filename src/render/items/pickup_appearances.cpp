// Pickups by what they give: crowns, white rabbits, the bag, doughnuts, the hooter, scrolls and the fish.
#include "render/items/appearance.h"

namespace tw::render {

namespace {

// Draws a pickup as a single sprite chosen by what it gives. The key holds only the quarter view,
// and there is no update step, so nothing here follows changes in the item's state.
std::string key(const ItemRenderContext& c) {
    return quarterKey(c);
}

std::unique_ptr<gfx::Node> build(const ItemRenderContext& c) {
    const auto* config = configAs<PickupConfig>(c.item);
    // A pickup without config is drawn as the extra life rabbit, and a crown without a planet as
    // grimhold's.
    const PickupGives gives = config ? config->gives : PickupGives::extraLife;
    const std::string suffix = variantSuffix(c, false, false, false);
    std::string id;
    switch (gives) {
    case PickupGives::crown:
        id = "crown." + std::string(enumName(config && config->planet ? *config->planet : Planet::grimhold));
        break;
    case PickupGives::shield:
    case PickupGives::jumps:
    case PickupGives::fast:
    case PickupGives::extraLife:
        id = "whiteRabbit." + std::string(enumName(gives));
        break;
    // The one animated pickup, so it sets an animation id and returns early.
    case PickupGives::reincarnation: {
        SpriteOptions options = spriteOptions(c, "");
        options.animationId = "fish" + suffix;
        return c.sprites.create(options);
    }
    default:
        // The remaining kinds use their enum name as the texture id, so the sheet has to name its
        // art the same way.
        id = std::string(enumName(gives));
        break;
    }
    return c.sprites.create(spriteOptions(c, id + suffix));
}

} // namespace

const AppearanceFamily pickupAppearance{key, build};

} // namespace tw::render
