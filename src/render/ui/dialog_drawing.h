// Lays a dialog's content out in its frame and draws it as a scene: border, frame, title bar, text, sprites and
// menu lists, in game pixels with the origin at the window's top-left. Also reports where every menu item is,
// in screen order, for navigation and the pointer.
#pragma once

#include "campaign/geometry.h"
#include "render/colour/sprite_sheet.h"
#include "render/gfx/scene.h"
#include "render/text/bitmap_font.h"
#include "render/ui/dialog_content.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tw::ui {

/// What a dialog is drawn with and on.
struct DialogSurface {
    const render::BitmapFont* font = nullptr;
    /// One opaque white pixel, stretched and tinted for every filled rectangle.
    std::shared_ptr<gfx::Texture> whitePixel;
    /// The sprite option's sheet for sprites in dialogs; none leaves them out.
    const render::SpriteSheet* sheet = nullptr;
    /// The sheet is two-tone, white on black: a sprite without a tint of its own takes the colour of the text it
    /// stands with, as ink.
    bool twoTone = false;
    gfx::FrameClock* clock = nullptr;
    /// The window in game pixels.
    Xy screen{256, 192};
    /// Device pixels per game pixel: pictures drawn in device pixels (the map) are scaled down by it.
    double upscale = 1;
    /// Every dialog fills the screen.
    bool handheld = false;
    Theme theme = Theme::colourised;
    /// Real time, for flashing text and the loading border.
    double timeMs = 0;
    /// The active pointer in game pixels; characters turn to it.
    std::optional<Xy> pointer;
};

/// A dialog's own view state: which item is focused and how far its content is scrolled.
struct DialogView {
    std::optional<std::string> focusedItemId;
    double scrollY = 0;
};

struct ItemBox {
    std::string id;
    /// On screen, in game pixels (where it would be when scrolled out of view).
    gfx::Rect rect;
    bool hidden = false;
    bool disabled = false;
    /// 0 for the pinned title bar, 1 for the scrolling content.
    int area = 1;
};

struct DrawnDialog {
    std::unique_ptr<gfx::Node> scene;
    /// Screen order; the title bar's Back button first.
    std::vector<ItemBox> items;
    gfx::Rect frame;
    /// The part of the frame the content scrolls in.
    gfx::Rect scrollArea;
    double contentHeight = 0;
    /// The walking sounds of the characters walking under the pointer.
    std::vector<std::string> walkingSounds;
    /// Where the content's picture was drawn, when it has one.
    std::optional<gfx::Rect> pictureArea;
};

/// Throws when the surface has no font.
DrawnDialog drawDialog(const DialogContent& content, const DialogSurface& surface, const DialogView& view);

/// The item with this id in the content's title bar or menu lists.
const MenuItem* findMenuItem(const DialogContent& content, std::string_view id);

/// A sprite of the surface's sheet standing on its origin (an animation where the time has brought it); null
/// without a sheet or for a texture the sheet lacks.
std::unique_ptr<gfx::Sprite> dialogSprite(const SpriteSpec& spec, const DialogSurface& surface);

/// The title bar's Back button as an item.
MenuItem titleBarBackItem();

/// The facing index (0 for d0, "left", to 7 for d7, "towardsLeft") of the eight-way direction in the world of a
/// vector on the screen.
int facingTowards(Xy screenVector);

/// The line pitch of a style: 10, 11 or 20.
double linePitch(LineStyle style);

} // namespace tw::ui
