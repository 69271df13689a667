// What dialogs are drawn with: the font, a white pixel for filled shapes, the sprite option's sheet and a clock
// for the sprites' animations. Made once with the GL context; the sheet follows the sprite option, and an
// uncolourised option draws its sprites two-tone, as the rooms do.
#pragma once

#include "render/colour/room_spritesheets.h"
#include "render/gfx/renderer.h"
#include "render/text/bitmap_font.h"
#include "render/ui/dialog_drawing.h"

#include <memory>

namespace tw::menus {

class DialogResources {
public:
    /// Needs the GL context current. Throws when the font cannot be loaded.
    explicit DialogResources(gfx::Renderer& renderer);

    /// The surface for a frame; loads the option's sheet when it changed.
    ui::DialogSurface surface(const render::SpriteOption& option, Xy screen, bool handheld, double timeMs);

    gfx::FrameClock& clock() { return clock_; }
    const render::BitmapFont& font() const { return *font_; }
    /// The sheet's "pointer" frame, for the software pointer; null when the sheet lacks one.
    const render::SheetFrame* pointerFrame() const { return frame("pointer"); }
    /// A frame of the loaded sheet; null before a sheet is loaded or when it lacks the frame.
    const render::SheetFrame* frame(std::string_view id) const;

private:
    gfx::Renderer& renderer_;
    std::unique_ptr<render::BitmapFont> font_;
    std::shared_ptr<gfx::Texture> whitePixel_;
    render::RoomSpritesheets sheets_;
    std::string loadedOption_;
    gfx::FrameClock clock_;
};

} // namespace tw::menus
