// The heads-up display over the room: both characters with their lives, shields, extra skills and items, the
// menu, map and camera-turn buttons, the frame-rate readout, and with on-screen controls the joystick, the arcade
// buttons and the look surface, which write the HUD part of the input state.
#pragma once

#include "engine/input/input_settings.h"
#include "engine/input/input_snapshot.h"
#include "render/colour/sprite_sheet.h"
#include "render/hud/hud_colours.h"
#include "render/hud/hud_layout.h"
#include "render/hud/hud_pointer.h"
#include "render/items/item_leaf_renderer.h"
#include "render/items/sprite_factory.h"
#include "render/text/bitmap_font.h"
#include "render/text/text_container.h"
#include "world_state/game_state.h"

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tw::render {

class OnScreenControls;

struct HudSettings {
    bool onScreenControls = false;
    bool showFps = false;
    InputDirectionMode directionMode = InputDirectionMode::eightWay;
    /// The picture is turned by 90 degrees (an upright phone): the HUD is built again when that changes.
    bool rotate90 = false;
};

struct HudTick {
    Xy screenSize{256, 192};
    /// Real time of the frame, for the idle timer, flashes and the look surface's glide.
    double deltaMS = 0;
    double atMs = 0;
    const RoomState* room = nullptr;
    /// The game is held or a menu is open.
    bool paused = false;
    bool menuOpen = false;
    /// The direction input of the frame from keys and controllers: any makes the pointer idle at once.
    Xyz directionInput;
    /// The last frame-rate report, none before the first.
    std::optional<double> fps;
};

class HudRenderer {
public:
    /// Draws from `sheet` (the current room's) with `font`; writes presses and vectors into `input`. The carried
    /// item is drawn by the leaf renderers `itemDrawings` makes (none without). Throws "error getting character
    /// texture for " and the name when a character picture cannot be made.
    HudRenderer(const GameState& gameState, const SpriteSheet& sheet, gfx::FrameClock* clock, const BitmapFont& font,
                HudSettings settings, HudInputState& input, DetachedLeafRenderers itemDrawings = {});
    ~HudRenderer();
    HudRenderer(const HudRenderer&) = delete;
    HudRenderer& operator=(const HudRenderer&) = delete;

    void tick(const HudTick& frame);
    /// Pointer input over the game screen.
    void pointer(const HudPointerEvent& event);

    gfx::Node& output() { return output_; }
    const HudSettings& settings() const { return settings_; }
    /// Whether the menu, map and turn buttons show (for tests and the software pointer).
    bool buttonsShown() const;

private:
    struct Character;
    struct Button;

    void build(const Xy& screen);
    void buildCharacter(Character& character, const CharacterHudPlaces& places);
    std::unique_ptr<TextContainer> text(const std::string& label, TextContainerOptions options);
    gfx::Node* iconGroup(const std::string& label, gfx::Vec2 at);
    void updateCharacter(Character& character, const HudTick& frame);
    void updateCarried(const WendleFields* wendle);
    void updateButtons(const HudTick& frame);
    Button* buttonAt(const gfx::Vec2& point);
    Character* characterAt(const gfx::Vec2& point);

    const GameState& gameState_;
    const SpriteSheet& sheet_;
    const BitmapFont& font_;
    HudSettings settings_;
    HudInputState& input_;
    SpriteFactory sprites_;
    HudColours colours_;
    bool dimmedRoom_ = false;
    /// The room the colours were worked out for.
    const RoomState* colouredFor_ = nullptr;

    gfx::Node output_{"HudRenderer"};
    std::optional<Xy> builtFor_;
    std::vector<std::unique_ptr<Character>> characters_;
    std::vector<std::unique_ptr<Button>> buttons_;
    gfx::Node* doughnutsIcon_ = nullptr;
    TextContainer* doughnutsCount_ = nullptr;
    gfx::Node* hooterIcon_ = nullptr;
    gfx::Node* bagIcon_ = nullptr;
    /// Where the carried item is drawn without on-screen controls, and its drawing (which goes before the node).
    gfx::Node* carried_ = nullptr;
    const ItemInPlay* carriedItem_ = nullptr;
    std::unique_ptr<ItemLeafRenderer> carriedDrawing_;
    TextContainer* fps_ = nullptr;
    DetachedLeafRenderers itemDrawings_;
    std::unique_ptr<OnScreenControls> controls_;

    /// Without on-screen controls: the pointer counts as active for 2000 ms after it moved or pressed over the
    /// HUD, and not at all once direction input comes.
    bool pointerActive_ = false;
    double lastPointerMs_ = 0;
    double nowMs_ = 0;
    bool paused_ = false;
    std::optional<gfx::Vec2> hover_;
    /// What each pointer holds down.
    std::map<long long, std::vector<InputAction>> held_;
};

/// "<c>.standing.d<n>" when the option's `playable` record gives the facing `standing` true, otherwise
/// "<c>.walking.d<n>.<standing>". Throws "no standing defined for <c>.d<n> in <option>" when it gives neither.
std::string standingTextureId(const Json& meta, std::string_view character, std::string_view facing, int index,
                              std::string_view optionName);

} // namespace tw::render
