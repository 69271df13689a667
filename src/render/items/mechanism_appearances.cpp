// Mechanisms: buttons, switches, lifts, teleporters, lamps, conveyors, joysticks and springs.
#include "render/draw_order/camera_angle.h"
#include "render/items/appearance.h"
#include "render/items/baked_drawing.h"
#include "render/items/facing.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace tw::render {

namespace {

// A spring bounces when the one standing on it has only just left.
constexpr double springBounceWindowMs = 50;
// A belt that loses its load runs down over this time.
constexpr double conveyorSlowDownMs = 250;

// Only the list of items standing on it now counts here; when it was last left is kept apart, in
// stoodOnUntilRoomTime.
bool stoodOn(const ItemInPlay& item) {
    return !item.state.stoodOnBy.empty();
}

// True as soon as one id in the list is one of the three playable characters. Anything else
// resting on the item, such as a pushed block, does not count. Both key and build ask this, so the
// flashing part of the key and the flashing art change together.
bool playableStandsOn(const ItemInPlay& item) {
    for (const ItemRef& ref : item.state.stoodOnBy) {
        const std::string_view id = refName(item, ref);
        if (id == "tibbit" || id == "wendle" || id == "tibbitWendle") {
            return true;
        }
    }
    return false;
}

// Names the state that buildConveyor picks its art from: the disabled flag and the direction's x
// and y. The speed is left out on purpose, because updateConveyor sets it on a drawing that
// already exists.
std::string conveyorKey(const ItemRenderContext& c) {
    const auto* state = statePart<ConveyorState>(c.item);
    const bool disabled = state && state->disabled;
    // A conveyor without state counts as enabled and running along +y. conveyorAnimationId and
    // buildConveyor repeat this fallback, and the three must agree or the key would describe a
    // different belt from the one drawn.
    const Xyz d = state ? state->direction : Xyz{0, 1, 0};
    return quarterKey(c) + (disabled ? ",disabled" : "") + "," + std::to_string(d.x) + "," + std::to_string(d.y);
}

std::string conveyorAnimationId(const ItemRenderContext& c) {
    const auto* state = statePart<ConveyorState>(c.item);
    const Xyz d = state ? state->direction : Xyz{0, 1, 0};
    // The direction is compared as it lies in the room, not turned by the camera: {1, 0} gives
    // conveyor.d0 and {0, 1} gives conveyor.d2. A tie also goes to conveyor.d2, since the
    // comparison is strict.
    return std::string(std::abs(d.x) > std::abs(d.y) ? "conveyor.d0" : "conveyor.d2") +
           (state && state->disabled ? ".deactivated" : "");
}

// How fast the belt runs, 0-1: full while something stands on it, easing to a stop over the time since it
// was last stood on.
double conveyorSpeedFactor(const ItemRenderContext& c) {
    const auto* state = statePart<ConveyorState>(c.item);
    // Tested before the load, so a belt with something on it still halts when it is disabled or
    // the game is paused.
    if ((state && state->disabled) || c.general.paused) {
        return 0;
    }
    if (stoodOn(c.item)) {
        return 1;
    }
    // Capping the elapsed time at the slow-down time keeps t from going below 0 however long ago
    // the load left.
    const double sinceStopped = std::min(c.room.roomTime - c.item.state.stoodOnUntilRoomTime, conveyorSlowDownMs);
    const double t = std::max(0.0, 1 - sinceStopped / conveyorSlowDownMs);
    // The curve falls gently at first and then faster. 125 ms after the load left, t is 0.5 and
    // the factor 0.75; after 200 ms, t is 0.2 and the factor 0.36; from 250 ms on it is 0.
    return 1 - (1 - t) * (1 - t);
}

// Each case must name whatever state build reads for that type, or two different looks would share
// one key. Buttons and switches leave the quarter out, so a camera turn alone does not change
// their keys.
std::string key(const ItemRenderContext& c) {
    const ItemInPlay& item = c.item;
    const std::string q = quarterKey(c);
    switch (item.type) {
    case ItemType::button: {
        const auto* state = statePart<ButtonState>(item);
        return state && state->pressed ? "pressed" : "up";
    }
    case ItemType::switchItem: {
        const auto* state = statePart<SwitchState>(item);
        return state && state->setting == Setting::right ? "right" : "left";
    }
    case ItemType::teleporter:
    case ItemType::portableTeleporter:
        return q + (teleporterActivated(item) ? ",on" : ",off") + (playableStandsOn(item) ? ",flashing" : "");
    case ItemType::lamp: {
        const auto* state = statePart<LampState>(item);
        // Only a state that says it is not activated turns the lamp off; a lamp without state is
        // on. build makes the same choice.
        return q + (state && !state->activated ? ",off" : ",on");
    }
    case ItemType::conveyor:
        return conveyorKey(c);
    case ItemType::joystick: {
        const auto* state = statePart<JoystickState>(item);
        // The push shows only while the room time equals the time of the last action exactly, so
        // the key falls back to the resting one as soon as room time moves on. build repeats the
        // test and has to stay the same as this one.
        const bool pushed = state && state->lastPushDirection && item.state.actedOnAt.roomTime == c.room.roomTime;
        // The on-screen facing is part of the key because build shifts the ball by it, and it
        // depends on the camera angle as well as on the push.
        return pushed
                   ? q + ",pushed," +
                         std::to_string(resolvedFacingArtIndexXy4(*state->lastPushDirection, c.frame.cameraAngle).index)
                   : q;
    }
    case ItemType::spring:
        // A change of the time it was last stood on, with nothing on it now, is the moment to bounce.
        return q + (stoodOn(item) ? ",stoodOn" : "") + "," + std::to_string(item.state.stoodOnUntilRoomTime);
    default:
        return q;
    }
}

// Takes ownership of both nodes. The top is added last so that it draws over the bottom, and a
// positive topRaise moves it up, as y grows downwards.
std::unique_ptr<gfx::Node> twoLayers(std::unique_ptr<gfx::Node> bottom, std::unique_ptr<gfx::Node> top,
                                     double topRaise) {
    auto container = std::make_unique<gfx::Node>();
    container->addChild(std::move(bottom));
    top->position.y -= topRaise;
    container->addChild(std::move(top));
    return container;
}

// Runs both on a drawing just built and on a standing one through update. The speed is the
// animation's own, times the square root of the game speed, times the load factor: at game speed 4
// and factor 0.75 it is 1.5 times the animation's own. A missing animation or a game speed of 0 or
// less stops the belt.
void updateConveyor(const ItemRenderContext& c, gfx::Node& drawing) {
    const auto animation = c.sheet.animation(conveyorAnimationId(c));
    const double factor = conveyorSpeedFactor(c);
    const double s = c.general.speedCoefficient;
    const double speed = animation && s > 0 ? animation->animationSpeed * std::sqrt(s) * factor : 0;
    gfx::forEachAnimatedSprite(drawing, [&](gfx::AnimatedSprite& sprite) {
        sprite.animationSpeed = speed;
        // play and stop are called only when a sprite changes between running and standing, not on
        // every update.
        if (speed > 0 && !sprite.playing()) {
            sprite.play();
        } else if (speed <= 0 && sprite.playing()) {
            sprite.stop();
        }
    });
}

std::unique_ptr<gfx::Node> buildConveyor(const ItemRenderContext& c) {
    const auto* state = statePart<ConveyorState>(c.item);
    const Xyz d = state ? state->direction : Xyz{0, 1, 0};
    const Xy turned = complexProduct({d.x, d.y}, c.frame.cameraAngle);
    SpriteOptions options = spriteOptions(c, "");
    options.animationId = conveyorAnimationId(c);
    // The direction is turned into the view first, and a negative sum means the belt runs the
    // other way there. Direction {0, 1} under camera angle {1, 0} stays {0, 1} and plays forwards;
    // under {0, 1} it becomes {-1, 0} and plays reversed.
    options.reverse = turned.x + turned.y < 0;
    options.times = itemTimes(c.item);
    auto tiles = c.sprites.create(options);
    // Tile n starts three frames on from tile n - 1 (counted back when the belt runs reversed), so that the belt
    // does not move in lock step.
    int n = 0;
    gfx::forEachAnimatedSprite(*tiles, [&](gfx::AnimatedSprite& tile) {
        // The remainder wraps the stagger round the animation, which must have at least one frame.
        // With 8 frames, tile 3 starts at 9 % 8 = 1, or at 7 - 1 = 6 when reversed.
        const int start = (3 * n++) % tile.totalFrames();
        tile.gotoAndPlay(options.reverse ? tile.totalFrames() - 1 - start : start);
    });
    auto drawing = bakedDrawing(c, std::move(tiles));
    // gotoAndPlay has just set every tile running, so the real speed is applied before the drawing
    // is handed out; otherwise an idle or disabled belt would start off moving.
    updateConveyor(c, *drawing);
    return drawing;
}

std::unique_ptr<gfx::Node> build(const ItemRenderContext& c) {
    const ItemInPlay& item = c.item;
    switch (item.type) {
    case ItemType::button: {
        const auto* state = statePart<ButtonState>(item);
        return c.sprites.create(
            spriteOptions(c, state && state->pressed ? "buttonInGame.pressed" : "buttonInGame", false));
    }
    case ItemType::switchItem: {
        const auto* state = statePart<SwitchState>(item);
        return c.sprites.create(
            spriteOptions(c, state && state->setting == Setting::right ? "switch.right" : "switch.left", false));
    }
    case ItemType::lift: {
        SpriteOptions animation = spriteOptions(c, "");
        animation.animationId = "lift";
        // Both layers get the same pivot so that the moving part and the still part stay lined up.
        animation.pivot = gfx::Vec2{12, 24};
        SpriteOptions still = spriteOptions(c, "lift.static");
        still.pivot = gfx::Vec2{12, 24};
        return twoLayers(c.sprites.create(animation), c.sprites.create(still), 0);
    }
    case ItemType::teleporter:
    case ItemType::portableTeleporter: {
        const std::string type(itemTypeName(item.type));
        // Until it is activated a teleporter is drawn as an artificial block, whoever stands on
        // it.
        SpriteOptions options = spriteOptions(c, teleporterActivated(item) ? type : "block.artificial");
        if (teleporterActivated(item) && playableStandsOn(item)) {
            options.animationId = type + ".flashing";
        }
        options.times = itemTimes(item);
        return bakedDrawing(c, c.sprites.create(options));
    }
    case ItemType::lamp: {
        const auto* state = statePart<LampState>(item);
        const auto* config = configAs<LampConfig>(item);
        const ResolvedFacing facing = resolvedFacingArtIndexXy4(
            directionVector(config ? config->direction : Direction::away), c.frame.cameraAngle);
        SpriteOptions options = spriteOptions(c, std::string(state && !state->activated ? "lamp.off.d" : "lamp.on.d") +
                                                     std::to_string(facing.index));
        options.times = itemTimes(item);
        return bakedDrawing(c, c.sprites.create(options));
    }
    case ItemType::conveyor:
        return buildConveyor(c);
    case ItemType::joystick: {
        const auto* state = statePart<JoystickState>(item);
        const bool pushed = state && state->lastPushDirection && item.state.actedOnAt.roomTime == c.room.roomTime;
        auto ball = c.sprites.create(spriteOptions(c, pushed ? "joystick.ball.active" : "joystick.ball"));
        if (pushed) {
            // pushed already implies that state and its push direction exist, so both can be read
            // here. The index must lie within the eight entries of shifts; index 4, for example,
            // moves the ball by {1, 1}.
            const int index = resolvedFacingArtIndexXy4(*state->lastPushDirection, c.frame.cameraAngle).index;
            static const gfx::Vec2 shifts[] = {{-1, 0}, {0, 0}, {1, 0}, {0, 0}, {1, 1}, {0, 0}, {-1, 1}, {0, 0}};
            ball->position = {ball->position.x + shifts[index].x, ball->position.y + shifts[index].y};
        }
        return twoLayers(c.sprites.create(spriteOptions(c, "joystick.stick")), std::move(ball), 0);
    }
    case ItemType::spring: {
        SpriteOptions options = spriteOptions(c, "");
        options.animationId = "spring.bounce";
        options.playOnce = true;
        auto sprite = c.sprites.animated(options);
        // Three things must hold: nothing is on it now, it has been stood on at some time, and
        // that ended less than 50 ms ago. At exactly 50 ms it no longer bounces.
        const bool justLeft = !stoodOn(item) && item.state.stoodOnUntilRoomTime > neverTime &&
                              c.room.roomTime - item.state.stoodOnUntilRoomTime < springBounceWindowMs;
        if (justLeft && !c.general.paused) {
            sprite->gotoAndPlay(0);
        } else {
            // At rest the spring holds its last frame, and under a load the one before it: frames
            // 9 and 8 of a ten-frame animation. A pause also ends up here, so a spring built while
            // paused does not bounce.
            sprite->gotoAndStop(sprite->totalFrames() - (stoodOn(item) ? 2 : 1));
        }
        return sprite;
    }
    default:
        return nullptr;
    }
}

// Only conveyors change without a change of key, as their belts slow down gradually.
void update(const ItemRenderContext& c, gfx::Node& drawing) {
    if (c.item.type == ItemType::conveyor) {
        updateConveyor(c, drawing);
    }
}

} // namespace

// Without the store's progress record a teleporter that waits on a store value counts as not yet activated.
bool teleporterActivated(const ItemInPlay& item) {
    // A teleporter without state counts as activated. Both key and build rely on this answer.
    const auto* state = statePart<TeleporterState>(item);
    return !state || !state->activatedOnStoreValue;
}

const AppearanceFamily mechanismAppearance{key, build, update};

} // namespace tw::render
