// Loading what dialogs draw with.
#include "app/menus/dialog_resources.h"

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
