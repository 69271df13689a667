// The game's 8-pixel font from the asset table: the glyph atlas as a texture and lines of text made of one
// sprite per glyph.
#pragma once

#include "render/gfx/scene.h"

#include <map>
#include <memory>
#include <string_view>

namespace tw::render {

class BitmapFont {
public:
    /// Reads "font/TibbitWendle.png" and "font/TibbitWendle.json"; needs the GL context. Throws with the
    /// asset's name when either is missing or malformed.
    static std::unique_ptr<BitmapFont> load();

    /// White glyphs from the line's top-left, `advance` apart; characters the font lacks draw as "?".
    std::unique_ptr<gfx::Node> line(std::string_view utf8) const;
    double advance() const { return advance_; }

private:
    std::shared_ptr<gfx::Texture> texture_;
    std::map<char32_t, gfx::Rect> glyphs_;
    double advance_ = 8;
};

} // namespace tw::render
