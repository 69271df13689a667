// Drawing the on-screen controls and turning pointers on them into input.
#include "render/hud/on_screen_controls.h"

#include "render/items/appearance.h"
#include "world_state/item_state.h"
#include "world_state/type_predicates.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tw::render {

namespace {

// Turns pointers on a joystick, four buttons and a look surface into actions, a direction and look
// movement in the shared HudInputState, and draws the controls to match. The constructor builds
// the nodes once for one screen size; pointer() writes input as events arrive, and tick() reads
// that input back to choose pressed pictures and lit arrows. tick() also leaves behind the pause
// flag and button visibility that the hit tests in pointer() rely on. The joystick, each button
// and the look surface remember their own pointer id, so several fingers work at once. After a
// drag ends, tick() carries the look on as a glide.
constexpr double joystickHitRadius = 55;
// Used twice: a longer gap between two moves drops the drag speed, and a longer gap between the
// last move and letting go prevents a glide.
constexpr double dragRestMs = 40;
// Speed lost per ms, in game pixels per ms: a glide starting at 0.3 lasts about 500 ms and covers
// roughly 75 pixels.
constexpr double glideDecayPerMs = 0.0006;
constexpr double glideStop = 0.0001;

} // namespace

bool somethingToPickUp(const RoomState& room) {
    for (const auto& item : room.items) {
        if (item->state.free && item->state.free->wouldPickUpNext.value_or(false)) {
            return true;
        }
    }
    return false;
}

// The support is looked up among this room's items, so the room must be the one the character is
// in. No free state, or nothing found below, counts as no.
bool standsOnActivatedTeleporter(const ItemInPlay& character, const RoomState& room) {
    if (!character.state.free) {
        return false;
    }
    const ItemInPlay* below = room.items.resolve(character.state.free->standingOn);
    return below && (below->type == ItemType::teleporter || below->type == ItemType::portableTeleporter) &&
           teleporterActivated(*below);
}

// Infinity is tested first because converting it to an integer is undefined. Fractions are cut
// off, so 2.9 reads "2".
std::string hudCountText(double count) {
    return std::isinf(count) ? "∞" : std::to_string(static_cast<long long>(count));
}

// The node and text pointers only observe: the node tree owns them. Just the carried drawing is
// owned here. The label is set for the two jump buttons and the count for fire alone, so code
// using them must know which button it has.
struct OnScreenControls::ArcadeButton {
    std::string which;
    std::vector<InputAction> actions;
    // Bottom centre of the button at rest. The node moves a pixel when pressed, but hit tests use
    // this fixed point.
    gfx::Vec2 at;
    gfx::Node* node = nullptr;
    gfx::Node* up = nullptr;
    gfx::Node* down = nullptr;
    gfx::Node* content = nullptr;
    TextContainer* label = nullptr;
    gfx::Node* icon = nullptr;
    std::string iconId;
    TextContainer* count = nullptr;
    /// The jump button's flashing teleporter, while the character stands on an activated one.
    gfx::Node* teleporter = nullptr;
    /// The carry button's carried item: which one, and its drawing inside the surface (gone before the surface).
    const ItemInPlay* carriedItem = nullptr;
    std::unique_ptr<ItemLeafRenderer> carriedDrawing;
    // Stays at 24 by 24 when the sheet has no "button" frame; the hit test depends on it.
    gfx::Vec2 size{24, 24};
    std::optional<long long> pointer;
    bool shown = true;
};

// Sprites, font and input are kept by reference and must outlive this object. The places are
// worked out once, so another screen size needs a new object.
OnScreenControls::OnScreenControls(SpriteFactory& sprites, const BitmapFont& font, InputDirectionMode directionMode,
                                   HudInputState& input, gfx::Node& parent, const Xy& screen,
                                   DetachedLeafRenderers itemDrawings)
    : sprites_(sprites), font_(font), directionMode_(directionMode), input_(input), places_(controlPlaces(screen)),
      itemDrawings_(std::move(itemDrawings)) {
    root_ = parent.addChild(std::make_unique<gfx::Node>("OnScreenControls"));

    // The joystick: its picture, and the arrows round it that light up for the direction held.
    joystick_ = root_->addChild(std::make_unique<gfx::Node>("OnScreenJoystick"));
    joystick_->position = places_.joystick;
    SpriteOptions whole;
    whole.textureId = "joystick.whole";
    whole.anchor = gfx::Vec2{0.5, 0.5};
    whole.position = {0, 1};
    joystick_->addChild(sprites_.create(whole));
    if (const SheetFrame* frame = sprites_.sheet().frame("joystick.whole")) {
        joystickHalfSize_ = {frame->frame.frame.width / 2, frame->frame.frame.height / 2};
    }
    struct Arrow {
        Xy world;
        const char* glyph;
        gfx::Vec2 at;
    };
    // The slanted arrows sit 14 right or left and 14 up or down, about 19.8 from the centre; this
    // puts the straight ones on the same circle.
    const double d = 14 * std::numbers::sqrt2;
    // World axes run diagonally on screen: +y is up-right and +x is up-left, so straight up is
    // world (1, 1). Screen y grows downwards, hence the negative offsets for upper arrows.
    std::vector<Arrow> arrows{
        {{0, 1}, "↗", {14, -14}}, {{-1, 0}, "↘", {14, 14}}, {{0, -1}, "↙", {-14, 14}}, {{1, 0}, "↖", {-14, -14}}};
    if (directionMode_ != InputDirectionMode::fourWay) {
        arrows.push_back({{-1, 1}, "➡", {d, 0}});
        arrows.push_back({{-1, -1}, "⬇", {0, d}});
        arrows.push_back({{1, -1}, "⬅", {-d, 0}});
        arrows.push_back({{1, 1}, "⬆", {0, -d}});
    }
    for (const Arrow& arrow : arrows) {
        auto glyph = std::make_unique<TextContainer>(
            &font_,
            TextContainerOptions{.label = "arrow", .x = arrow.at.x, .y = arrow.at.y + 4 + 4, .text = arrow.glyph});
        arrows_.emplace_back(arrow.world, static_cast<TextContainer*>(joystick_->addChild(std::move(glyph))));
    }

    // The buttons.
    struct Spec {
        const char* which;
        std::vector<InputAction> actions;
        gfx::Vec2 at;
    };
    // The order decides overlaps, since buttonAt() takes the first match. Places are relative to
    // the nest.
    const std::vector<Spec> specs{{"jump", {InputAction::jump}, places_.jump},
                                  {"carry", {InputAction::carry}, places_.carry},
                                  {"carryAndJump", {InputAction::carry, InputAction::jump}, places_.carryAndJump},
                                  {"fire", {InputAction::fire}, places_.fire}};
    for (const Spec& spec : specs) {
        auto button = std::make_unique<ArcadeButton>();
        button->which = spec.which;
        button->actions = spec.actions;
        button->at = {places_.nest.x + spec.at.x, places_.nest.y + spec.at.y};
        button->node = root_->addChild(std::make_unique<gfx::Node>(std::string("arcadeButton (") + spec.which + ")"));
        button->node->position = button->at;
        SpriteOptions up;
        up.textureId = std::string("button.action=") + spec.which;
        // Anchoring at the bottom centre matches the hit box, which extends upwards from the
        // button's point.
        up.anchor = gfx::Vec2{0.5, 1};
        button->up = button->node->addChild(sprites_.create(up));
        SpriteOptions down = up;
        down.textureId = std::string("button.pressed.action=") + spec.which;
        button->down = button->node->addChild(sprites_.create(down));
        button->down->visible = false;
        if (const SheetFrame* frame = sprites_.sheet().frame("button")) {
            button->size = {frame->frame.frame.width, frame->frame.frame.height};
        }
        // What the button shows is cut to the top of its cap.
        SpriteOptions mask = up;
        mask.textureId = "button.surfaceMask";
        gfx::Node* surfaceMask = button->node->addChild(sprites_.create(mask));
        surfaceMask->label = "surfaceMask";
        button->content = button->node->addChild(std::make_unique<gfx::Node>("surface"));
        button->content->setMask(surfaceMask);
        const std::string which = spec.which;
        if (which == "jump" || which == "carryAndJump") {
            // Our 8-pixel letters are wider than the cap ("JUMP" is 32 pixels over a 23-pixel cap): cut to it they
            // would not read, so the labels stand over the cut surface.
            auto label = std::make_unique<TextContainer>(
                &font_, TextContainerOptions{.label = "label", .y = -11, .text = which == "jump" ? "JUMP" : "C+J"});
            button->label = static_cast<TextContainer*>(button->node->addChild(std::move(label)));
        } else {
            // Gives these buttons an icon from the start; tick() later swaps it for the one that
            // fits the character.
            showIcon(*button, which == "fire" ? "doughnuts" : "bag", 2);
            if (which == "fire") {
                auto count = std::make_unique<TextContainer>(
                    &font_, TextContainerOptions{.outline = true, .label = "count", .y = -11, .text = std::string()});
                button->count = static_cast<TextContainer*>(button->content->addChild(std::move(count)));
            }
        }
        buttons_.push_back(std::move(button));
    }
}

// Defined here because destroying the buttons needs the complete ArcadeButton, which the header
// only declares.
OnScreenControls::~OnScreenControls() = default;

// Called every tick, so it rebuilds only when the id changes. A new height with the same id has no
// effect; each id therefore needs one fixed height.
void OnScreenControls::showIcon(ArcadeButton& button, const std::string& textureId, double up) {
    if (button.icon && button.iconId == textureId) {
        return;
    }
    if (button.icon) {
        button.content->removeChild(button.icon);
    }
    SpriteOptions icon;
    icon.textureId = textureId;
    icon.anchor = gfx::Vec2{0.5, 1};
    icon.position = {0, -up};
    button.icon = button.content->addChild(sprites_.create(icon));
    button.iconId = textureId;
}

// The sprite is made or removed only when the state flips, so repeated calls leave the animation
// node alone. The button must have a label, which gives way while the teleporter shows.
void OnScreenControls::showTeleporter(ArcadeButton& button, bool shown) {
    if (shown && !button.teleporter) {
        SpriteOptions flashing;
        flashing.animationId = "teleporter.flashing";
        flashing.anchor = gfx::Vec2{0.5, 1};
        flashing.position = {0, 5};
        button.teleporter = button.content->addChild(sprites_.create(flashing));
    } else if (!shown && button.teleporter) {
        button.content->removeChild(button.teleporter);
        button.teleporter = nullptr;
    }
    button.label->visible = !shown;
}

// The carry button shows the carried item, or the bag: greyed when there is nothing to put down or pick up.
void OnScreenControls::showCarried(ArcadeButton& button, ItemInPlay* carried, bool canPickUp) {
    if (carried != button.carriedItem) {
        // The old drawing must leave the surface before a new one is made in it.
        button.carriedDrawing.reset();
        button.carriedItem = carried;
        if (carried && itemDrawings_) {
            button.carriedDrawing = itemDrawings_(*carried, *button.content);
        }
    }
    const bool drawn = button.carriedDrawing != nullptr;
    if (drawn) {
        button.carriedDrawing->tick();
    }
    // Kept up to date even while hidden behind the drawing, so the right bag appears as soon as
    // the item goes. A carried item counts as usable because it can be put down.
    showIcon(button, carried || canPickUp ? "bag" : "bag.deactivated", 2);
    button.icon->visible = !drawn;
}

// With no current character the fire and both carry buttons hide, while jump stays. Each button's
// visibility is settled before its pressed state is read, so a forced release shows in the same
// frame.
void OnScreenControls::tick(double deltaMS, const ItemInPlay* current, const RoomState* room, const HudColours& colours,
                            bool paused, bool menuOpen) {
    paused_ = paused;
    const TibbitFields* tibbit = current ? tibbitState(*current) : nullptr;
    const WendleFields* wendle = current ? wendleState(*current) : nullptr;
    for (auto& button : buttons_) {
        bool shown = true;
        if (button->which == "fire") {
            // A hooter keeps the button up even without doughnuts: it then shows
            // "hooter.deactivated" and "0". With neither, the button goes.
            shown = tibbit && (tibbit->hasHooter || tibbit->doughnuts > 0);
            if (shown) {
                const std::string iconId = tibbit->hasHooter ? "hooter" : "doughnuts";
                const bool none = tibbit->doughnuts <= 0;
                showIcon(*button, iconId + (none ? ".deactivated" : ""), tibbit->hasHooter ? 3 : 2);
                button->count->setText(hudCountText(tibbit->doughnuts));
            }
        } else if (button->which == "jump") {
            showTeleporter(*button, current && room && standsOnActivatedTeleporter(*current, *room));
        } else if (button->which == "carry" || button->which == "carryAndJump") {
            shown = wendle && wendle->hasBag;
            if (shown && button->which == "carry") {
                showCarried(*button, wendle->carrying.get(), room && somethingToPickUp(*room));
            }
        }
        button->shown = shown;
        button->node->visible = shown && !paused;
        // A button that vanishes under a finger, through a pause or a lost bag, has to release its
        // actions here, or they would stay pressed.
        if (!button->node->visible && button->pointer) {
            pressButton(*button, false);
        }
        // Follows the input state, not the pointer: holding carry-and-jump also shows jump and
        // carry pressed, and holding those two shows the combined one pressed.
        const bool pressed = std::all_of(button->actions.begin(), button->actions.end(),
                                         [&](InputAction action) { return input_.isPressed(action); });
        button->up->visible = !pressed;
        button->down->visible = pressed;
        button->node->position = {button->at.x, button->at.y + (pressed ? 1 : 0)};
    }
    joystick_->visible = !paused;
    const Xyz held = input_.directionVector;
    const double length = std::hypot(held.x, held.y);
    for (auto& [world, glyph] : arrows_) {
        // Cosine of the angle between the held direction and the arrow. Below 0.2 there is no
        // direction, which also avoids dividing by zero.
        const double along =
            length > 0.2 ? (held.x * world.x + held.y * world.y) / (length * std::hypot(world.x, world.y)) : 0;
        // Lit within 22.5 degrees, cosine about 0.924, so neighbours 45 degrees apart never light
        // together. Held (1, 0.2) gives 0.98 for arrow (1, 0) but 0.83 for (1, 1).
        glyph->setColour(along > std::cos(std::numbers::pi / 8) ? colours.bright : colours.dim);
    }

    if (menuOpen) {
        // Forgetting the pointer means a finger still down does nothing more until it presses
        // again.
        lookPointer_.reset();
        lookVelocity_ = {};
        gliding_ = false;
    }
    if (gliding_) {
        // Added rather than set, so it joins any drag movement already there. Velocity (0.3, 0.4)
        // over 10 ms adds (3, 4).
        input_.lookVector.x += lookVelocity_.x * deltaMS;
        input_.lookVector.y += lookVelocity_.y * deltaMS;
        const double speed = std::hypot(lookVelocity_.x, lookVelocity_.y);
        const double slower = std::max(0.0, speed - glideDecayPerMs * deltaMS);
        if (slower < glideStop) {
            gliding_ = false;
            lookVelocity_ = {};
        } else {
            // Scaling both parts alike keeps the direction: speed 0.5 falls to 0.494 after 10 ms.
            // Speed cannot be zero here, as the slower value has passed the stop limit.
            lookVelocity_ = {lookVelocity_.x * slower / speed, lookVelocity_.y * slower / speed};
        }
    }
}

// On a press the caller records the pointer; on a release it is cleared here, so every way of
// letting go ends in the same state.
void OnScreenControls::pressButton(ArcadeButton& button, bool down) {
    for (InputAction action : button.actions) {
        input_.setPressed(action, down);
    }
    if (!down) {
        button.pointer.reset();
    }
}

// Edges count as inside. A 24 by 24 button at (100, 150) covers x 88 to 112 and y 126 to 150.
// Hidden buttons are passed over.
OnScreenControls::ArcadeButton* OnScreenControls::buttonAt(const gfx::Vec2& point) {
    for (auto& button : buttons_) {
        if (button->node->visible && std::abs(point.x - button->at.x) <= button->size.x / 2 &&
            point.y <= button->at.y && point.y >= button->at.y - button->size.y) {
            return button.get();
        }
    }
    return nullptr;
}

void OnScreenControls::moveJoystick(const gfx::Vec2& at) {
    const Xyz direction = joystickDirection({at.x - places_.joystick.x, at.y - places_.joystick.y}, joystickHalfSize_);
    input_.directionVector = direction;
}

// Differences are last minus new, so dragging left looks right. From rest, 4 pixels in 10 ms gives
// 0.3 * 4 / 10 = 0.12 pixels per ms; the weighting evens out jerky moves.
void OnScreenControls::drag(const HudPointerEvent& event) {
    const double dx = lookLast_.x - event.position.x;
    const double dy = lookLast_.y - event.position.y;
    input_.lookVector.x += dx;
    input_.lookVector.y += dy;
    // The lower bound prevents division by zero when two events carry the same time.
    const double ms = std::max(event.atMs - lookLastMs_, 0.001);
    if (ms > dragRestMs) {
        lookVelocity_ = {};
    } else {
        lookVelocity_ = {0.7 * lookVelocity_.x + 0.3 * dx / ms, 0.7 * lookVelocity_.y + 0.3 * dy / ms};
    }
    lookLast_ = event.position;
    lookLastMs_ = event.atMs;
}

// A press is offered to the joystick, then the buttons, then the look surface. Later events are
// matched by pointer id, not position, so a finger may slide off a control and keep it.
bool OnScreenControls::pointer(const HudPointerEvent& event) {
    const gfx::Vec2 at = event.position;
    switch (event.type) {
    case HudPointerEvent::Type::down: {
        // An empty optional equals no id, so these comparisons also hold when nothing is held.
        if (!paused_ && !joystickPointer_ && event.pointerId != lookPointer_ &&
            std::hypot(at.x - places_.joystick.x, at.y - places_.joystick.y) <= joystickHitRadius) {
            joystickPointer_ = event.pointerId;
            moveJoystick(at);
            return true;
        }
        // While paused, a press here falls through to the look surface, which keeps working.
        if (ArcadeButton* button = paused_ ? nullptr : buttonAt(at)) {
            button->pointer = event.pointerId;
            pressButton(*button, true);
            return true;
        }
        // Touching the surface also stops a running glide. A second finger is refused while one is
        // looking.
        if (!lookPointer_ && event.pointerId != joystickPointer_) {
            lookPointer_ = event.pointerId;
            lookLast_ = at;
            lookLastMs_ = event.atMs;
            lookVelocity_ = {};
            gliding_ = false;
            return true;
        }
        return false;
    }
    case HudPointerEvent::Type::move:
        if (event.pointerId == joystickPointer_) {
            moveJoystick(at);
            return true;
        }
        if (event.pointerId == lookPointer_) {
            drag(event);
            return true;
        }
        return false;
    case HudPointerEvent::Type::up:
        if (event.pointerId == joystickPointer_) {
            joystickPointer_.reset();
            // The vector keeps its last value between moves, so it must be zeroed for the
            // character to stop.
            input_.directionVector = {};
            return true;
        }
        for (auto& button : buttons_) {
            if (button->pointer == event.pointerId) {
                pressButton(*button, false);
                return true;
            }
        }
        if (event.pointerId == lookPointer_) {
            // With the last move at 1000 ms, letting go at 1030 can glide, at 1050 not.
            lookPointer_.reset();
            // A pointer that rested before letting go does not glide on.
            gliding_ =
                event.atMs - lookLastMs_ <= dragRestMs && std::hypot(lookVelocity_.x, lookVelocity_.y) >= glideStop;
            return true;
        }
        return false;
    }
    return false;
}

} // namespace tw::render
