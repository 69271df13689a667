// Loading what dialogs draw with.
#include "app/menus/dialog_resources.h"

#include "campaign/definition_enums.h"
#include "campaign/definitions.h"
#include "render/gfx/image.h"

namespace tw::menus {

DialogResources::DialogResources(gfx::Renderer& renderer) : renderer_(renderer), font_(render::BitmapFont::load()) {
    gfx::Image white(1, 1);
    white.setRgba(0, 0, 0xffffffff);
    whitePixel_ = std::make_shared<gfx::Texture>(white);
}

ui::DialogSurface DialogResources::surface(const render::SpriteOption& option, Xy screen, bool handheld,
                                           double timeMs) {
    // Nothing when the option's sheet is loaded and no override came or went since.
    sheets_.loadImage(renderer_, option.name);
    loadedOption_ = option.name;
    ui::DialogSurface surface;
    surface.font = font_.get();
    surface.whitePixel = whitePixel_;
    surface.sheet = &sheets_.originalSpritesheet();
    if (ui::themeFor(option) == ui::Theme::zx) {
        // The two-tone sheet ignores the room's colours: every pixel is black or white, and the ink is the tint.
        sheets_.rebuild(renderer_, Planet::grimhold, RoomColor{"white", RoomShade::basic}, option);
        surface.sheet = &sheets_.spritesheetForCurrentRoom();
        surface.twoTone = true;
    }
    surface.clock = &clock_;
    surface.screen = screen;
    surface.handheld = handheld;
    surface.theme = ui::themeFor(option);
    surface.timeMs = timeMs;
    return surface;
}

const render::SheetFrame* DialogResources::frame(std::string_view id) const {
    return loadedOption_.empty() ? nullptr : sheets_.originalSpritesheet().frame(id);
}

} // namespace tw::menus
