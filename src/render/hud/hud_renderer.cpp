// The HUD's parts, built for a screen size and updated from the game state every frame.
#include "render/hud/hud_renderer.h"

#include "engine/characters/abilities.h"
#include "render/colour/option_palette.h"
#include "render/hud/on_screen_controls.h"
#include "support/error_chain.h"
#include "world_state/item_state.h"

#include <algorithm>
#include <cmath>

namespace tw::render {

namespace {

// Builds the HUD's nodes for a screen size and keeps them in step with the game state. tick drives
// this: a new size goes through build, a new room reloads the colours, then the characters,
// buttons, frame rate and on-screen controls are updated. pointer tests events against the places
// stored by build and presses actions in the shared input state, with held_ remembering which
// pointer pressed what so that it can be let go. The raw node pointers kept here belong to output_
// and last only until the next build.
constexpr double pointerIdleMs = 2000;

std::string livesText(double lives) {
    // Infinity is caught first because casting it to an integer is undefined; a finite count loses
    // any fraction.
    return std::isinf(lives) ? std::string("infinite") : std::to_string(static_cast<long long>(lives));
}

std::string_view characterName(CharacterName name) {
    return name == CharacterName::tibbit ? "tibbit" : "wendle";
}

} // namespace

// The metadata's standing entry is either true, for a standing frame of its own, or the number of
// a walking frame that doubles as one. For tibbit at index 4, true gives tibbit.standing.d4 and
// the number 2 gives tibbit.walking.d4.2. Anything else, a missing record included, throws. facing
// finds the record while index only goes into the id, so callers must pass a pair that belongs
// together.
std::string standingTextureId(const Json& meta, std::string_view character, std::string_view facing, int index,
                              std::string_view optionName) {
    const std::string c(character);
    const std::string d = ".d" + std::to_string(index);
    const Json* record = nullptr;
    // Each level is checked before it is indexed, since a const Json cannot create a missing key.
    if (meta.contains("playable") && meta["playable"].contains(c) &&
        meta["playable"][c].contains(std::string(facing))) {
        record = &meta["playable"][c][std::string(facing)];
    }
    if (record && record->value("standing", Json()) == true) {
        return c + ".standing" + d;
    }
    if (record && record->contains("standing") && (*record)["standing"].is_number()) {
        return c + ".walking" + d + "." + std::to_string((*record)["standing"].get<int>());
    }
    throw std::runtime_error("no standing defined for " + c + d + " in " + std::string(optionName));
}

// What one character's part of the HUD keeps between ticks. The node pointers do not own anything;
// build removes the nodes from output_ and drops these records along with them.
struct HudRenderer::Character {
    CharacterName name;
    double side = 0;
    /// The standing frame's id, worked out once from the option's metadata.
    std::string standingId;
    std::string deactivatedId;
    // The id the present picture was made from; updateCharacter makes a new sprite only when the
    // wanted id differs.
    std::string pictureId;
    gfx::Node* picture = nullptr;
    /// The lives' colours when controlled and when not, for the room's palette column.
    Rgb currentColour = 0xffffff;
    Rgb otherColour = 0xffffff;
    bool pictureCurrent = false;
    // The top centre of the picture, kept for remaking the sprite and for the hit test in
    // characterAt.
    gfx::Vec2 picturePlace;
    TextContainer* lives = nullptr;
    gfx::Node* shield = nullptr;
    TextContainer* shieldText = nullptr;
    gfx::Node* skill = nullptr;
    TextContainer* skillText = nullptr;
};

struct HudRenderer::Button {
    InputAction action;
    TextContainer* text = nullptr;
    // The bottom centre of the area that takes the pointer, which reaches width / 2 to either side
    // and height upwards.
    gfx::Vec2 at;
    double width = 16;
    double height = 16;
};

// Makes no nodes: the first tick does so, once the screen size is known.
HudRenderer::HudRenderer(const GameState& gameState, const SpriteSheet& sheet, gfx::FrameClock* clock,
                         const BitmapFont& font, HudSettings settings, HudInputState& input,
                         DetachedLeafRenderers itemDrawings)
    : gameState_(gameState), sheet_(sheet), font_(font), settings_(settings), input_(input), sprites_(sheet, clock, 1),
      itemDrawings_(std::move(itemDrawings)) {}

HudRenderer::~HudRenderer() {
    // Nothing stays held by a HUD that is gone.
    for (const auto& [pointer, actions] : held_) {
        for (InputAction action : actions) {
            input_.setPressed(action, false);
        }
    }
    // Without on-screen controls the direction is left as it is, for whatever else sets it.
    if (controls_) {
        input_.directionVector = {};
    }
}

std::unique_ptr<TextContainer> HudRenderer::text(const std::string& label, TextContainerOptions options) {
    options.label = label;
    return std::make_unique<TextContainer>(&font_, options);
}

// The pivot puts the local point (4, 16) at `at`, so children are laid out with x = 4 as the
// middle and y = 16 as the bottom. For a group at (72, 240), a child at (4, 0) lands at (72, 224).
// The returned node is owned by output_.
gfx::Node* HudRenderer::iconGroup(const std::string& label, gfx::Vec2 at) {
    auto group = std::make_unique<gfx::Node>(label);
    group->pivot = {4, 16};
    group->position = at;
    return output_.addChild(std::move(group));
}

// Makes every node of the character except the picture, which waits for updateCharacter because
// its frame depends on whether the character is controlled.
void HudRenderer::buildCharacter(Character& c, const CharacterHudPlaces& places) {
    c.picturePlace = places.picture;
    // Facing right (tibbit) or towards (wendle).
    const bool tibbit = c.name == CharacterName::tibbit;
    try {
        c.standingId = standingTextureId(sheet_.meta(), characterName(c.name), tibbit ? "right" : "towards",
                                         tibbit ? 4 : 6, sheet_.option().name);
    } catch (const std::exception&) {
        throwWithCause("error getting character texture for " + std::string(characterName(c.name)));
    }
    c.deactivatedId = c.standingId + ".deactivated";
    auto lives = text("lives", {.doubleHeight = true, .outline = true, .x = places.lives.x, .y = places.lives.y});
    c.lives = static_cast<TextContainer*>(output_.addChild(std::move(lives)));

    c.shield = iconGroup("shield", places.shield);
    // The glyph has to be the group's first child, here and in the skill group: updateCharacter
    // tints children().front() with the icon colour and colours the number separately.
    c.shield->addChild(text("glyph", {.outline = true, .x = 4, .y = 8, .text = "🛡"}));
    c.shieldText = static_cast<TextContainer*>(c.shield->addChild(text("percent", {.outline = true, .x = 4, .y = 16})));
    c.skill = iconGroup(tibbit ? "fastSteps" : "bigJumps", places.skill);
    c.skill->addChild(text("glyph", {.outline = true, .x = 4, .y = 8, .text = tibbit ? "⚡" : "♨"}));
    c.skillText = static_cast<TextContainer*>(c.skill->addChild(text("count", {.outline = true, .x = 4, .y = 16})));
}

// Discards the whole tree and makes it again, so each pointer into the old tree has to be reset or
// reassigned here. held_ is left alone: a button held while the screen changes size is still
// released when its pointer comes up.
void HudRenderer::build(const Xy& screen) {
    // The drawings inside the HUD's nodes go before the nodes.
    carriedDrawing_.reset();
    carriedItem_ = nullptr;
    controls_.reset();
    while (!output_.children().empty()) {
        output_.removeChild(output_.children().back().get());
    }
    characters_.clear();
    buttons_.clear();
    const bool withControls = settings_.onScreenControls;
    const HudPlaces places = hudPlaces(screen, withControls);
    // Made before the characters and buttons, so at equal z-index whatever the constructor adds to
    // output_ is drawn beneath them.
    if (withControls) {
        controls_ = std::make_unique<OnScreenControls>(sprites_, font_, settings_.directionMode, input_, output_,
                                                       screen, itemDrawings_);
    }
    for (const CharacterName name : {CharacterName::tibbit, CharacterName::wendle}) {
        auto c = std::make_unique<Character>();
        c->name = name;
        c->side = name == CharacterName::tibbit ? tibbitSide : wendleSide;
        buildCharacter(*c, name == CharacterName::tibbit ? places.tibbit : places.wendle);
        characters_.push_back(std::move(c));
    }
    // These stay null in the layout with on-screen controls, and the update methods test for that.
    doughnutsIcon_ = hooterIcon_ = bagIcon_ = carried_ = nullptr;
    doughnutsCount_ = nullptr;
    if (!withControls) {
        gfx::Node* doughnuts = iconGroup("doughnuts", places.doughnuts);
        SpriteOptions icon;
        icon.textureId = "doughnuts";
        // Hangs the icon by its top centre from the top of its group. The same options serve the
        // hooter and the bag, with only the texture id changed.
        icon.anchor = gfx::Vec2{0.5, 0};
        icon.position = {4, 0};
        doughnutsIcon_ = doughnuts->addChild(sprites_.create(icon));
        doughnutsCount_ =
            static_cast<TextContainer*>(doughnuts->addChild(text("count", {.outline = true, .x = 4, .y = 0})));
        icon.textureId = "hooter";
        hooterIcon_ = iconGroup("hooter", places.hooter)->addChild(sprites_.create(icon));
        icon.textureId = "bag";
        bagIcon_ = iconGroup("bag", places.bag)->addChild(sprites_.create(icon));
        carried_ = output_.addChild(std::make_unique<gfx::Node>("carried"));
        carried_->position = places.carried;
    }
    struct ButtonSpec {
        InputAction action;
        const char* text;
        gfx::Vec2 at;
        bool doubleWidth;
    };
    for (const ButtonSpec& spec :
         {ButtonSpec{InputAction::menu_openOrExit, "☰", places.menu, true},
          ButtonSpec{InputAction::map, "MAP", places.map, false},
          ButtonSpec{InputAction::rotateCameraAnticlockwise, "↺", places.turnAnticlockwise, true},
          ButtonSpec{InputAction::rotateCameraClockwise, "↻", places.turnClockwise, true}}) {
        auto button = std::make_unique<Button>();
        button->action = spec.action;
        button->at = spec.at;
        button->text = static_cast<TextContainer*>(output_.addChild(text("button", {.doubleHeight = true,
                                                                                    .doubleWidth = spec.doubleWidth,
                                                                                    .x = spec.at.x,
                                                                                    .y = spec.at.y,
                                                                                    .text = spec.text})));
        // A narrow label still gets a target 16 pixels wide, while a longer one widens it; the
        // text must already be set when its width is read.
        button->width = std::max(16.0, button->text->width());
        button->height = 18;
        buttons_.push_back(std::move(button));
    }
    fps_ = nullptr;
    if (settings_.showFps) {
        fps_ = static_cast<TextContainer*>(
            output_.addChild(text("fps", {.outline = true, .x = places.fps.x, .y = places.fps.y, .text = "..."})));
    }
    // Recorded last: if building throws, a new size still counts as not built and the next tick
    // tries again.
    builtFor_ = screen;
    // Makes the next frame that has a room fetch its colours again, since the new character
    // records start out white.
    colouredFor_ = nullptr;
}

void HudRenderer::updateCharacter(Character& c, const HudTick& frame) {
    const ItemInPlay* item = playableItem(gameState_, c.name);
    // The assignment inside the condition runs only when the character has no item of its own;
    // item then becomes the joined pair, if that is in play. With neither, item stays null and the
    // lives, shield and skill below fall back to 0.
    const bool joined = !item && (item = playableItem(gameState_, CharacterName::tibbitWendle)) != nullptr;
    const CharacterName current = gameState_.currentCharacterName;
    const bool isCurrent = current == c.name || (joined && current == CharacterName::tibbitWendle);
    const bool free = gameState_.freeCharacters[static_cast<std::size_t>(c.name)];
    const TibbitFields* tibbit = item && c.name == CharacterName::tibbit ? tibbitState(*item) : nullptr;
    const WendleFields* wendle = item && c.name == CharacterName::wendle ? wendleState(*item) : nullptr;
    // Whichever state was found, seen as the shared base; null when there is none, so each use
    // tests it.
    const CharacterFields* fields = tibbit ? static_cast<const CharacterFields*>(tibbit) : wendle;

    // The picture: the standing frame, greyed unless controlled.
    const std::string& id = isCurrent ? c.standingId : c.deactivatedId;
    // True on the first update after a build and when control passes to or from this character;
    // otherwise the sprite is kept.
    if (id != c.pictureId) {
        if (c.picture) {
            output_.removeChild(c.picture);
        }
        SpriteOptions picture;
        picture.textureId = id;
        picture.anchor = gfx::Vec2{0.5, 0};
        picture.position = c.picturePlace;
        c.picture = output_.addChild(sprites_.create(picture));
        c.picture->label = "picture";
        c.pictureId = id;
    }
    // Outside the two-tone look this tint is white, and the choice of frame alone tells the two
    // states apart.
    c.picture->tint = colours_.statusTint(isCurrent);

    c.lives->setText(free ? std::string("FREE") : livesText(fields ? fields->lives : 0));
    c.lives->setColour(colours_.uncolourised ? colours_.bright : isCurrent ? c.currentColour : c.otherColour);

    const double shield = fields ? shieldPercentRemaining(fields->gameTime, fields->shieldCollectedAt) : 0;
    // With on-screen controls the shield and skill groups appear only while something is left;
    // without them they stay up and show 0.
    c.shield->visible = shield > 0 || !settings_.onScreenControls;
    c.shieldText->setText(shield);
    const double skill = tibbit ? fastStepsRemaining(*tibbit) : wendle ? wendle->bigJumps : 0;
    c.skill->visible = skill > 0 || !settings_.onScreenControls;
    c.skillText->setText(skill);
    for (TextContainer* value : {c.shieldText, c.skillText}) {
        value->setColour(colours_.dim);
        value->setFlashColour(colours_.bright);
        value->tick(frame.deltaMS);
    }
    for (gfx::Node* group : {c.shield, c.skill}) {
        group->children().front()->tint = colours_.icons;
    }

    // One test covers three pointers: the hooter icon and the doughnut count are made in the same
    // branch of build as doughnutsIcon_.
    if (tibbit && doughnutsIcon_) {
        doughnutsIcon_->tint = colours_.statusTint(tibbit->doughnuts > 0);
        doughnutsCount_->setText(hudCountText(tibbit->doughnuts));
        hooterIcon_->tint = colours_.statusTint(tibbit->hasHooter);
    }
    if (wendle && bagIcon_) {
        bagIcon_->tint = colours_.statusTint(wendle->hasBag);
    }
    // Called even when wendle is null, so that the carried drawing goes away along with its
    // carrier.
    if (c.name == CharacterName::wendle) {
        updateCarried(wendle);
    }
}

void HudRenderer::updateCarried(const WendleFields* wendle) {
    if (!carried_) {
        return;
    }
    ItemInPlay* item = wendle ? wendle->carrying.get() : nullptr;
    // Compared by address, so the drawing is remade only when another item, or none, is carried.
    // The old drawing is destroyed before the new one is made because both use the carried_ node.
    if (item != carriedItem_) {
        carriedDrawing_.reset();
        carriedItem_ = item;
        if (item && itemDrawings_) {
            carriedDrawing_ = itemDrawings_(*item, *carried_);
        }
    }
    if (carriedDrawing_) {
        carriedDrawing_->tick();
    }
    carried_->tint = colours_.statusTint(true);
}

// Both the drawing and buttonAt ask this, so a hidden button cannot be pressed. Without on-screen
// controls the buttons show only while the mouse is in use.
bool HudRenderer::buttonsShown() const {
    return !paused_ && (settings_.onScreenControls || pointerActive_);
}

void HudRenderer::updateButtons(const HudTick& frame) {
    if (!settings_.onScreenControls) {
        // Any direction input hides the buttons at once; otherwise they go after 2000 ms without a
        // mouse event. With the last event at 5000, a tick at 6999 keeps them and one at 7000
        // hides them, so ticks and pointer events must take their times from the same clock.
        if (std::hypot(frame.directionInput.x, frame.directionInput.y) > 0 ||
            nowMs_ - lastPointerMs_ >= pointerIdleMs) {
            pointerActive_ = false;
        }
    }
    const bool shown = buttonsShown();
    for (auto& button : buttons_) {
        button->text->visible = shown;
        // The same box as in buttonAt. pointer sets hover_ only for the mouse and only without
        // on-screen controls, so a finger highlights nothing.
        const bool hovered = hover_ && std::abs(hover_->x - button->at.x) <= button->width / 2 &&
                             hover_->y <= button->at.y && hover_->y >= button->at.y - button->height;
        button->text->setColour(hovered ? colours_.bright : colours_.dim);
    }
}

// The order matters: the time and pause state are stored first because the button code reads them,
// nodes must exist before they are coloured, and colours_ must suit the room before the characters
// use it.
void HudRenderer::tick(const HudTick& frame) {
    nowMs_ = frame.atMs;
    paused_ = frame.paused;
    if (!builtFor_ || !(*builtFor_ == frame.screenSize)) {
        build(frame.screenSize);
    }
    // Rooms are compared by address, and a frame without a room keeps the last colours.
    if (frame.room && frame.room != colouredFor_) {
        colouredFor_ = frame.room;
        colours_ = hudColours(frame.room->color, sheet_.option());
        dimmedRoom_ = frame.room->color.shade == RoomShade::dimmed;
        const OptionPalette palette(sheet_.meta());
        for (auto& c : characters_) {
            c->currentColour = effectColour(sheet_.meta(), palette, dimmedRoom_, characterName(c->name));
            c->otherColour = effectColour(sheet_.meta(), palette, dimmedRoom_, "dimText");
        }
    }
    for (auto& c : characters_) {
        updateCharacter(*c, frame);
    }
    updateButtons(frame);
    if (fps_) {
        // With no rate to show, the text goes back to the dots that build put there, in white.
        fps_->setText(frame.fps ? std::to_string(static_cast<long long>(std::lround(*frame.fps))) + " FPS"
                                : std::string("..."));
        fps_->setColour(frame.fps ? frameRateColour(*frame.fps, dimmedRoom_) : 0xffffff);
    }
    if (controls_) {
        controls_->tick(frame.deltaMS, currentPlayable(gameState_), frame.room, colours_, frame.paused, frame.menuOpen);
    }
}

// Gives the first button whose box holds the point, edges included, or null. A button at (24, 24)
// that is 16 wide takes x from 16 to 32 and y from 6 to 24.
HudRenderer::Button* HudRenderer::buttonAt(const gfx::Vec2& point) {
    if (!buttonsShown()) {
        return nullptr;
    }
    for (auto& button : buttons_) {
        if (std::abs(point.x - button->at.x) <= button->width / 2 && point.y <= button->at.y &&
            point.y >= button->at.y - button->height) {
            return button.get();
        }
    }
    return nullptr;
}

// The picture's box reaches down from its place and the lives' box up from theirs: a picture at
// (72, 216) takes x 60 to 84 and y 216 to 240, and lives at y 240 take y 222 to 240. Unlike
// buttonAt this does not depend on the buttons being shown.
HudRenderer::Character* HudRenderer::characterAt(const gfx::Vec2& point) {
    for (auto& c : characters_) {
        const double halfWidth = 12;
        const bool onPicture = std::abs(point.x - c->picturePlace.x) <= halfWidth && point.y >= c->picturePlace.y &&
                               point.y <= c->picturePlace.y + 24;
        const gfx::Vec2 lives = c->lives->position;
        // At least 8 pixels to either side, so a single digit is still easy to hit.
        const bool onLives = std::abs(point.x - lives.x) <= std::max(8.0, c->lives->width() / 2) &&
                             point.y <= lives.y && point.y >= lives.y - 18;
        if (onPicture || onLives) {
            return c.get();
        }
    }
    return nullptr;
}

// A press goes to the first taker among the buttons, the characters and the on-screen controls.
// One taken by a button or character is stored in held_ under the pointer's id, and its release is
// then handled here and not passed to the controls. Moves reach the controls either way.
void HudRenderer::pointer(const HudPointerEvent& event) {
    // Done before the switch because buttonAt depends on pointerActive_: a click after an idle
    // spell wakes the buttons and can hit one in the same event.
    if (!settings_.onScreenControls && event.isMouse()) {
        pointerActive_ = true;
        lastPointerMs_ = event.atMs;
        hover_ = event.position;
    }
    switch (event.type) {
    case HudPointerEvent::Type::down: {
        std::vector<InputAction> actions;
        if (Button* button = buttonAt(event.position)) {
            actions.push_back(button->action);
        } else if (Character* c = characterAt(event.position)) {
            actions.push_back(c->name == CharacterName::tibbit ? InputAction::swopTibbit : InputAction::swopWendle);
        } else if (controls_) {
            controls_->pointer(event);
        }
        for (InputAction action : actions) {
            input_.setPressed(action, true);
        }
        // Presses that hit nothing here leave no entry, which is how the release knows to go to
        // the controls.
        if (!actions.empty()) {
            held_[event.pointerId] = actions;
        }
        break;
    }
    case HudPointerEvent::Type::move: {
        // Leaving a HUD button lets it go.
        if (auto held = held_.find(event.pointerId); held != held_.end()) {
            Button* over = buttonAt(event.position);
            for (InputAction action : held->second) {
                // A character swop stays pressed until the pointer comes up, wherever it moves. A
                // button let go this way is not pressed again by sliding back, since moves only
                // release.
                const bool isButton = action != InputAction::swopTibbit && action != InputAction::swopWendle;
                if (isButton && (!over || over->action != action)) {
                    input_.setPressed(action, false);
                }
            }
        }
        if (controls_) {
            controls_->pointer(event);
        }
        break;
    }
    case HudPointerEvent::Type::up:
        if (auto held = held_.find(event.pointerId); held != held_.end()) {
            for (InputAction action : held->second) {
                input_.setPressed(action, false);
            }
            // Erased only after the loop, which reads the actions out of this entry.
            held_.erase(held);
        } else if (controls_) {
            controls_->pointer(event);
        }
        break;
    }
}

} // namespace tw::render
