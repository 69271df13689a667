// The controls of a touch screen: a joystick, four arcade buttons (jump, carry, carry-and-jump, fire) and a look
// surface over the whole screen, drawn in the HUD and driven by pointers into the HUD part of the input state.
#pragma once

#include "engine/input/input_settings.h"
#include "engine/input/input_snapshot.h"
#include "render/hud/hud_colours.h"
#include "render/hud/hud_layout.h"
#include "render/hud/hud_pointer.h"
#include "render/items/item_leaf_renderer.h"
#include "render/items/sprite_factory.h"
#include "render/text/bitmap_font.h"
#include "render/text/text_container.h"
#include "world_state/item_in_play.h"
#include "world_state/room_state.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tw::render {

/// A count as the HUD shows it: digits, or "∞" for an infinite one.
std::string hudCountText(double count);

/// Whether the bag carrier could pick something up in the room now (an item is marked as its next pick).
bool somethingToPickUp(const RoomState& room);
/// Whether the character stands on an activated teleporter of the room.
bool standsOnActivatedTeleporter(const ItemInPlay& character, const RoomState& room);

class OnScreenControls {
public:
    /// Pointers arrive in game pixels of the unturned screen, so a turned display needs nothing more here. The
    /// carry button shows the carried item through a leaf renderer of `itemDrawings` (the bag without).
    OnScreenControls(SpriteFactory& sprites, const BitmapFont& font, InputDirectionMode directionMode,
                     HudInputState& input, gfx::Node& parent, const Xy& screen,
                     DetachedLeafRenderers itemDrawings = {});
    ~OnScreenControls();
    OnScreenControls(const OnScreenControls&) = delete;
    OnScreenControls& operator=(const OnScreenControls&) = delete;

    /// `current` is the controlled character (null when none) in `room` (what it could pick up); hidden but the
    /// look surface while paused; a menu stops a drag and its glide.
    void tick(double deltaMS, const ItemInPlay* current, const RoomState* room, const HudColours& colours, bool paused,
              bool menuOpen);
    /// True when the controls took the event.
    bool pointer(const HudPointerEvent& event);

private:
    struct ArcadeButton;

    void pressButton(ArcadeButton& button, bool down);
    void showIcon(ArcadeButton& button, const std::string& textureId, double up);
    void showTeleporter(ArcadeButton& button, bool shown);
    void showCarried(ArcadeButton& button, ItemInPlay* carried, bool canPickUp);
    ArcadeButton* buttonAt(const gfx::Vec2& point);
    void moveJoystick(const gfx::Vec2& at);
    void drag(const HudPointerEvent& event);

    SpriteFactory& sprites_;
    const BitmapFont& font_;
    InputDirectionMode directionMode_;
    HudInputState& input_;
    gfx::Node* root_;
    ControlPlaces places_;
    gfx::Vec2 joystickHalfSize_{32, 32};
    gfx::Node* joystick_ = nullptr;
    /// The direction each arrow stands for (world x, y) and its glyph.
    std::vector<std::pair<Xy, TextContainer*>> arrows_;
    std::vector<std::unique_ptr<ArcadeButton>> buttons_;
    DetachedLeafRenderers itemDrawings_;
    bool paused_ = false;

    std::optional<long long> joystickPointer_;
    std::optional<long long> lookPointer_;
    gfx::Vec2 lookLast_;
    double lookLastMs_ = 0;
    /// Game pixels per ms, smoothed over the drag.
    gfx::Vec2 lookVelocity_;
    bool gliding_ = false;
};

} // namespace tw::render
