// Monsters: facing art, two-part robots on their bases, animations while active, and bobbing.
#include "render/items/appearance.h"
#include "render/items/facing.h"

#include <cmath>

namespace tw::render {

namespace {

// Turns a monster's kind, state and facing into one sprite or a top and a bottom part, and bobs
// some kinds while they are activated. The inputs are gathered in one place and shared by the key,
// the build and the update, so the three agree on what they see. The build labels the upper part
// "top" and raises it by 12, and the update finds it by that label and moves it around the same
// height.
struct MonsterInputs {
    MonsterKind which = MonsterKind::dalek;
    bool activated = false;
    bool licking = false;
    ResolvedFacing facing;
    bool walking = false;
};

MonsterInputs inputsOf(const ItemRenderContext& c) {
    MonsterInputs in;
    const auto* config = configAs<MonsterConfig>(c.item);
    const auto* state = statePart<MonsterState>(c.item);
    // A monster without config is treated as a dalek, and one without state as inactive and facing
    // {0, -1, 0}.
    in.which = config ? config->which : MonsterKind::dalek;
    in.activated = state && state->activated;
    in.licking = state && state->busyLickingDoughnutsOffFace.value_or(false);
    in.facing = resolvedFacingArtIndexXy4(state ? state->facing : Xyz{0, -1, 0}, c.frame.cameraAngle, c.isReflection);
    // Only horizontal walking counts; a vertical part of the velocity is ignored.
    in.walking =
        c.item.state.vels.get(VelocityKind::walking).x != 0 || c.item.state.vels.get(VelocityKind::walking).y != 0;
    return in;
}

bool mirroredKind(MonsterKind which) {
    switch (which) {
    case MonsterKind::dalek:
    case MonsterKind::bubbleRobot:
    case MonsterKind::skiHead:
    case MonsterKind::elephantHead:
    case MonsterKind::turtle:
    case MonsterKind::cyberman:
    case MonsterKind::computerBot:
    case MonsterKind::elephant:
    case MonsterKind::monkey:
        return true;
    default:
        return false;
    }
}

std::string key(const ItemRenderContext& c) {
    const MonsterInputs in = inputsOf(c);
    // Walking enters the key for the homing bot alone, since no other kind picks its picture by
    // it.
    return std::to_string(static_cast<int>(in.which)) + (in.activated ? ",a" : "") + (in.licking ? ",l" : "") + "," +
           std::to_string(in.facing.index) + (in.facing.mirrored ? ",m" : "") +
           (in.which == MonsterKind::homingBot && in.walking ? ",w" : "");
}

// Bob period and amplitude while activated: the top part of two-part monsters, the whole helicopter bug.
struct Bob {
    // The sine's argument is time divided by this, so a full bob takes 2 * pi times as long: about
    // 314 for 50 and 1257 for 200. Zero means the kind does not bob.
    double periodMs = 0;
    double amplitude = 0;
};

Bob bobOf(MonsterKind which) {
    switch (which) {
    case MonsterKind::computerBot:
    case MonsterKind::helicopterBug:
        return {50, 0.25};
    case MonsterKind::cyberman:
    case MonsterKind::bubbleRobot:
    case MonsterKind::emperorsGuardian:
        return {200, 1};
    default:
        return {};
    }
}

std::unique_ptr<gfx::Node> build(const ItemRenderContext& c) {
    const MonsterInputs in = inputsOf(c);
    const bool active = in.activated && !in.licking;
    const std::string suffix = variantSuffix(c, in.licking, !in.activated, false);
    const std::string d = ".d" + std::to_string(in.facing.index);
    // Only a few kinds have facing art that reads mirrored; the others keep one orientation.
    const bool mirror = in.facing.mirrored && mirroredKind(in.which);
    // Builds a sprite from an id and the shared suffix. An animated one leaves the texture id
    // empty and sets the animation id instead; hashPhase starts it at a frame taken from the
    // item's hash, so that monsters of a kind need not move in step.
    const auto sprite = [&](const std::string& id, bool animated = false, bool hashPhase = false) {
        SpriteOptions options = spriteOptions(c, animated ? "" : id + suffix, false);
        if (animated) {
            options.animationId = id + suffix;
        }
        if (hashPhase) {
            options.startFramePhase = c.item.hash;
        }
        options.flipX = mirror;
        return c.sprites.create(options);
    };
    const auto twoParts = [&](std::unique_ptr<gfx::Node> top, std::unique_ptr<gfx::Node> bottom) {
        auto container = std::make_unique<gfx::Node>("monster");
        // The bottom goes in first so that the top is drawn over it.
        container->addChild(std::move(bottom));
        top->label = "top";
        // Update later overwrites this with -12 plus the bob, so the two numbers have to stay
        // equal.
        top->position.y -= 12;
        container->addChild(std::move(top));
        return container;
    };
    switch (in.which) {
    case MonsterKind::skiHead: {
        const auto* config = configAs<MonsterConfig>(c.item);
        const std::string style = config && config->style ? std::string(enumName(*config->style)) : "greenAndPink";
        // Falls back to the greenAndPink art when the sheet has none for this style and facing.
        return sprite(firstExisting(c.sheet, {"skiHead." + style + d, "skiHead.greenAndPink" + d}));
    }
    case MonsterKind::elephantHead:
        return sprite("elephant" + d);
    case MonsterKind::turtle:
        return active ? sprite("turtle" + d, true, true) : sprite("turtle" + d + ".1");
    case MonsterKind::cyberman:
        // The jetpack bubbles appear once the cyberman is activated or licking; before that it is
        // a single sprite without a top part.
        if (in.activated || in.licking) {
            return twoParts(sprite("cyberman" + d), sprite("bubbles.jetpack", true));
        }
        return sprite("cyberman" + d);
    case MonsterKind::computerBot:
    case MonsterKind::elephant:
    case MonsterKind::monkey: {
        std::string which(enumName(in.which));
        // Set up by hand because the helper above has no way to play once. This base is therefore
        // not flipped with the top.
        SpriteOptions base = spriteOptions(c, "", false);
        base.animationId = "headlessBase.flash" + suffix;
        base.playOnce = true;
        auto flash = c.sprites.animated(base);
        // Frames count from zero, so this rests the flash on its last frame and it does not play
        // by itself after a build.
        flash->gotoAndStop(flash->totalFrames() - 1);
        return twoParts(sprite(which + d), std::move(flash));
    }
    case MonsterKind::homingBot:
        if (!active) {
            return sprite("headlessBase");
        }
        return sprite(in.walking ? "headlessBase.flash" : "headlessBase.scan", true);
    case MonsterKind::helicopterBug:
        return active ? sprite("helicopterBug", true, true) : sprite("helicopterBug.1");
    case MonsterKind::dalek: {
        // The dark art needs all three: a dimmed room, a dark animation in the sheet and a planet
        // that has a dark floor. An inactive dalek uses its one still frame either way.
        const bool dark =
            c.frame.dimmed && c.sheet.hasAnimation("dalek.dark") && c.sheet.hasTexture(c.room.planet + ".dark.floor");
        return active ? sprite(dark ? "dalek.dark" : "dalek", true, true) : sprite("dalek.1");
    }
    case MonsterKind::bubbleRobot:
        return twoParts(active ? sprite("bubbles.blueGreen", true, true) : sprite("bubbles.blueGreen.1"),
                        sprite("headlessBase"));
    case MonsterKind::emperorsGuardian:
        return twoParts(active ? sprite("emperorsGuardian", true) : sprite("emperorsGuardian.1"),
                        active ? sprite("bubbles.cold", true) : sprite("bubbles.cold.1"));
    case MonsterKind::emperor:
        return active ? sprite("bubbles.cold", true) : sprite("bubbles.cold.1");
    }
    // Reached only by a kind that has no case above, so a new kind fails loudly here instead of
    // drawing nothing.
    throw std::runtime_error("unexpected monster " + std::to_string(static_cast<int>(in.which)));
}

void update(const ItemRenderContext& c, gfx::Node& node) {
    const MonsterInputs in = inputsOf(c);
    const Bob bob = bobOf(in.which);
    if (bob.periodMs == 0 || !in.activated) {
        return;
    }
    // The hash shifts the time by up to thousands of units, so monsters of one kind bob out of
    // step: a hash of 0.5 adds 10000.
    double offset = std::sin((c.room.roomTime + c.item.hash * 20000) / bob.periodMs) * bob.amplitude;
    if (c.frame.uncolourised) {
        // Keeps to whole pixels in this mode. An amplitude of 0.25 rounds to 0, so the computer
        // bot and helicopter bug stay still, while an amplitude of 1 steps through -1, 0 and 1.
        offset = std::round(offset);
    }
    if (in.which == MonsterKind::helicopterBug) {
        // Assigned rather than added, so the offset does not pile up from frame to frame.
        node.position.y = offset;
        return;
    }
    for (const auto& child : node.children()) {
        if (child->label == "top") {
            child->position.y = -12 + offset;
        }
    }
}

} // namespace

const AppearanceFamily monsterAppearance{key, build, update};

} // namespace tw::render
