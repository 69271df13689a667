// Charles on its base, scenery characters, bubbles, fired doughnuts and particles.
#include "render/items/appearance.h"
#include "render/items/facing.h"

namespace tw::render {

namespace {

// Builds the sprites of creatures and short-lived effects, with key and build both switching on
// the item type. Characters have their facing resolved to an art index and a mirror flag, while
// bubbles, doughnuts and particles are single animations. Joystick control is recognised by a time
// stamp equal to the current room time, so it lapses by itself once the room time moves on without
// a new stamp.
bool controlledThisFrame(const ItemRenderContext& c) {
    return c.item.state.free && c.item.state.free->controlledWithJoystickAtRoomTime == c.room.roomTime;
}

std::string key(const ItemRenderContext& c) {
    switch (c.item.type) {
    case ItemType::charles: {
        const auto* state = statePart<CharlesState>(c.item);
        const ResolvedFacing f =
            resolvedFacingArtIndexXy4(state ? state->facing : Xyz{0, -1, 0}, c.frame.cameraAngle, c.isReflection);
        return std::to_string(f.index) + (f.mirrored ? ",m" : "") + (state && !state->activated ? ",off" : "") +
               (controlledThisFrame(c) ? ",controlled" : "");
    }
    case ItemType::sceneryPlayer:
        return quarterKey(c);
    default:
        // A constant key means these are built once and never again for a key change; their
        // animations need no rebuild.
        return "";
    }
}

// Expects an index and mirror flag that are already resolved for the camera. The flag alone
// decides flipX, which is why spriteOptions is told not to mirror.
std::unique_ptr<gfx::Node> sceneryCharacter(const ItemRenderContext& c, const std::string& which, int index,
                                            bool mirrored) {
    const std::string d = ".d" + std::to_string(index);
    const std::string suffix = variantSuffix(c, false, false, true);
    SpriteOptions options = spriteOptions(c, which + ".walking" + d + ".2" + suffix, false);
    options.flipX = mirrored;
    // A character without an idle animation stands still on its walking frame.
    if (c.sheet.hasAnimation(which + ".idle" + d)) {
        options.animationId = which + ".idle" + d + suffix;
        options.startFramePhase = c.item.hash;
    }
    return c.sprites.create(options);
}

std::unique_ptr<gfx::Node> build(const ItemRenderContext& c) {
    switch (c.item.type) {
    case ItemType::charles: {
        const auto* state = statePart<CharlesState>(c.item);
        const ResolvedFacing f =
            resolvedFacingArtIndexXy4(state ? state->facing : Xyz{0, -1, 0}, c.frame.cameraAngle, c.isReflection);
        const std::string suffix = variantSuffix(c, false, state && !state->activated, false);
        auto container = std::make_unique<gfx::Node>("charles");
        // The base and the head are separate sprites because only the head turns: the base id
        // depends on control and the suffix, the head id on the facing.
        container->addChild(c.sprites.create(
            spriteOptions(c, (controlledThisFrame(c) ? "headlessBase.all" : "headlessBase") + suffix, false)));
        SpriteOptions top = spriteOptions(c, "charles.d" + std::to_string(f.index) + suffix, false);
        top.flipX = f.mirrored;
        // Negative y is up, so this lifts the head 12 pixels above the base's origin.
        top.position.y = -12;
        container->addChild(c.sprites.create(top));
        return container;
    }
    case ItemType::sceneryPlayer: {
        const auto* config = configAs<SceneryPlayerConfig>(c.item);
        // Scenery uses the eight-way index, unlike Charles with four. A missing config falls back
        // to a tibbit facing towards.
        const ResolvedFacing f = resolvedFacingArtIndexXy8(
            directionVector(config ? config->startDirection : Direction::towards), c.frame.cameraAngle, c.isReflection);
        const SceneryCharacter which = config ? config->which : SceneryCharacter::tibbit;
        if (which != SceneryCharacter::tibbitWendle) {
            return sceneryCharacter(c, std::string(enumName(which)), f.index, f.mirrored);
        }
        auto container = std::make_unique<gfx::Node>("tibbitWendle");
        container->addChild(sceneryCharacter(c, "wendle", f.index, f.mirrored));
        auto tibbit = sceneryCharacter(c, "tibbit", f.index, f.mirrored);
        // Subtracts from the position the sprite already has instead of overwriting it, so an
        // offset set by the factory is kept.
        tibbit->position.y -= 12;
        container->addChild(std::move(tibbit));
        return container;
    }
    case ItemType::bubbles: {
        const auto* config = configAs<BubblesConfig>(c.item);
        SpriteOptions options = spriteOptions(c, "", false);
        options.animationId = "bubbles.bounce." + std::string(enumName(config ? config->style : BubblesStyle::white));
        // The hash spreads the starting frames, so that bubbles of different items do not pulse
        // together.
        options.startFramePhase = c.item.hash;
        return c.sprites.create(options);
    }
    case ItemType::firedDoughnut: {
        SpriteOptions options = spriteOptions(c, "");
        options.animationId = "bubbles.doughnut";
        return c.sprites.create(options);
    }
    case ItemType::particle: {
        const auto* config = configAs<ParticleConfig>(c.item);
        SpriteOptions options = spriteOptions(c, "");
        options.animationId = "particle." + (config ? config->forCharacter : std::string("tibbit")) + ".fade";
        // Centres the particle on its position.
        options.anchor = gfx::Vec2{0.5, 0.5};
        return c.sprites.create(options);
    }
    default:
        return nullptr;
    }
}

} // namespace

const AppearanceFamily creatureAppearance{key, build};

} // namespace tw::render
