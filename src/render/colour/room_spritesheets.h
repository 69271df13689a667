// The sheets of a running game: the prepared original per option, and the room sheet recoloured for the
// current room's planet and colour.
#pragma once

#include "render/colour/sprite_sheet.h"
#include "render/gfx/renderer.h"
#include "render/sprites/sheet_image.h"

#include <future>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

namespace tw::render {

class RoomSpritesheets {
public:
    bool isTextureLoaded(std::string_view optionName) const;
    /// Starts reading an option's frame table and decoding and preparing its sheet image on another thread, for
    /// loadImage to take, so that the work overlaps opening the window. Nothing when that option is loaded or
    /// already being prepared.
    void prepareImage(std::string_view optionName);
    /// Loads and prepares an option's original sheet from the built-in art (nothing if already loaded).
    /// Throws "failed to load spritesheet from ..." with the cause.
    void loadImage(gfx::Renderer& renderer, std::string_view optionName);
    /// Builds the room sheet; keeps the current one when it was built for the same planet, colour and option
    /// (false). Throws when the option's image is not the loaded one.
    bool rebuild(gfx::Renderer& renderer, Planet planet, const RoomColor& roomColour, const SpriteOption& option);

    /// The loaded option has a two-tone look (Cubewright does).
    bool supportsUncolourised() const { return table_.meta.value("supportsUncolourised", false); }

    const SpriteSheet& originalSpritesheet() const;
    const SpriteSheet& spritesheetForCurrentRoom() const;
    const SpriteSheet& shadowSpritesheet() const { return spritesheetForCurrentRoom(); }
    /// The Cubewright palette, whose names the room colour plans use.
    const OptionPalette& cubewrightPalette() const { return cubewright_; }
    /// The height of the last room sheet: 1024, or more when the cells did not fit.
    int sheetHeight() const { return sheetHeight_; }

    void invalidateBakedTextures();

private:
    /// What loadImage needs from the built-in art before it can make the texture.
    struct PreparedImage {
        sprites::FrameTable table;
        sprites::RgbaImage image;
        /// Cubewright's frame table meta, whose palette the room colour plans use.
        Json cubewrightMeta;
    };
    static PreparedImage prepared(const std::string& sheet);

    std::string preparingOption_;
    std::future<PreparedImage> preparing_;
    std::uint64_t preparingOverrides_ = 0;
    std::string loadedOption_;
    /// The overrides' generation the loaded sheet was made under.
    std::uint64_t loadedOverrides_ = 0;
    sprites::FrameTable table_;
    std::shared_ptr<gfx::Texture> original_;
    std::unique_ptr<SpriteSheet> originalSheet_;
    std::unique_ptr<gfx::RenderTexture> target_;
    std::unique_ptr<SpriteSheet> roomSheet_;
    OptionPalette cubewright_;
    int sheetHeight_ = 0;
    /// What the room sheet was built for: planet, hue, shade, option name, uncolourised.
    std::optional<std::tuple<Planet, std::string, RoomShade, std::string, bool>> builtFor_;
};

} // namespace tw::render
