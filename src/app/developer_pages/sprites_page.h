// The sprite-sheet browser ("Sprites"): a toolbar pinned to the top (the sprite option, the upscale, the counts,
// the filter, the image's name), then the option's palette, a font specimen, the whole sheet with every frame's
// rectangle, the animations and the sprites.
#pragma once

#include "campaign/geometry.h"
#include "render/colour/sprite_sheet.h"
#include "render/gfx/scene.h"
#include "render/sprites/frame_table.h"
#include "render/text/bitmap_font.h"
#include "render/ui/text_entry.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tw::app {

/// What the page shows; the session changes it from the keys and the pointer.
struct SpritesPageState {
    render::SpriteOption option;
    /// Page pixels per game pixel, 1 to 8.
    int upscale = 2;
    /// Texture ids containing its text are highlighted; empty highlights none.
    ui::TextEntryState filter;
    /// Keys type into the filter.
    bool filtering = false;
    /// Page pixels scrolled down.
    double scrollY = 0;
    /// The pointer in page pixels.
    std::optional<Xy> pointer;
    friend bool operator==(const SpritesPageState&, const SpritesPageState&) = default;
};

/// The options the browser offers, in F10's order: the option list with the debug art.
std::vector<render::SpriteOption> spritesPageOptions();
/// "Speccy" for the two-tone look, else the option's name.
std::string spriteOptionLabel(const render::SpriteOption& option);

class SpritesPage {
public:
    explicit SpritesPage(const render::BitmapFont& font) : font_(font) {}

    /// The page for a window of `screen` page pixels; throws when the option's sheet cannot be loaded.
    gfx::Node& draw(const SpritesPageState& state, const Xy& screen);
    /// The page's full height, as last drawn.
    double height() const { return height_; }
    /// The option's frame table, as last loaded.
    const sprites::FrameTable& table() const { return table_; }
    /// The palette swatch under the pointer, as last drawn: its name, hex value and Display P3 form; empty when
    /// the pointer is over none.
    const std::vector<std::string>& swatchHover() const { return swatchHover_; }

private:
    void load(const std::string& optionName);

    const render::BitmapFont& font_;
    std::string loadedOption_;
    std::uint64_t loadedOverrides_ = 0;
    sprites::FrameTable table_;
    std::shared_ptr<gfx::Texture> sheet_;
    std::unique_ptr<gfx::Node> root_;
    double height_ = 0;
    std::vector<std::string> swatchHover_;
};

} // namespace tw::app
