// The game's 8-pixel font from the asset table: the glyph atlas as a texture and lines of text made of one
// sprite per glyph, in single or double height. Every text of the game view (dialogs, HUD, floating text) is
// drawn with it.
#pragma once

#include "render/gfx/scene.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace tw::render {

/// Code points of UTF-8 text; a malformed byte stands for itself.
std::u32string decodeUtf8(std::string_view text);
/// One code point as UTF-8.
std::string encodeUtf8(char32_t code);

class BitmapFont {
public:
    /// Reads "font/TibbitWendle.png" and "font/TibbitWendle.json"; needs the GL context. Throws with the
    /// asset's name when either is missing or malformed.
    static std::unique_ptr<BitmapFont> load();

    /// White glyphs from the line's top-left, `advance` apart; characters the font lacks draw as "?". Double
    /// height uses the atlas's tall glyphs (each pixel row twice), 16 pixels high.
    std::unique_ptr<gfx::Node> line(std::string_view utf8, bool doubleHeight = false) const;
    /// The width of a line in pixels: one advance per character.
    double width(std::string_view utf8) const;
    double advance() const { return advance_; }
    double glyphHeight() const { return glyphHeight_; }
    bool hasGlyph(char32_t code) const { return glyphs_.contains(code); }

private:
    struct Glyph {
        gfx::Rect single;
        gfx::Rect tall;
    };
    std::shared_ptr<gfx::Texture> texture_;
    std::map<char32_t, Glyph> glyphs_;
    double advance_ = 8;
    double glyphHeight_ = 8;
};

} // namespace tw::render
