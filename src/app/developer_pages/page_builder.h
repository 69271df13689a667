// Laying out a developer page top to bottom: lines of text in the game's font, filled rectangles and outlines,
// and whole images, placed in page pixels on one scene.
#pragma once

#include "render/gfx/scene.h"
#include "render/text/bitmap_font.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace tw::app {

class PageBuilder {
public:
    /// Only what falls between `top` and `bottom` (page pixels) is added to `root`; the cursor moves over the
    /// rest as if it were there, so that long pages cost only what shows.
    PageBuilder(const render::BitmapFont& font, gfx::Node& root, double top = -1e9, double bottom = 1e9);

    /// A line of text at the cursor's left margin (or at `x`), moving the cursor down by its height.
    void line(std::string_view text, std::uint32_t colour = 0xffffff, bool doubleHeight = false);
    /// Text at a place, leaving the cursor alone; returns its width.
    double textAt(std::string_view text, double x, double y, std::uint32_t colour = 0xffffff,
                  bool doubleHeight = false);
    void fill(const gfx::Rect& rect, std::uint32_t colour, double alpha = 1);
    void outline(const gfx::Rect& rect, std::uint32_t colour, double width = 1);
    /// The whole texture with its top-left at the cursor, moving the cursor below it.
    void image(const std::shared_ptr<gfx::Texture>& texture, double height);
    void gap(double pixels) { y_ += pixels; }

    double y() const { return y_; }
    double x() const { return x_; }
    void setX(double x) { x_ = x; }
    /// A line's height in the single-height style.
    double lineHeight() const;

private:
    const render::BitmapFont& font_;
    gfx::Node& root_;
    std::shared_ptr<gfx::Texture> whitePixel_;
    bool shows(double y, double height) const { return y + height >= top_ && y <= bottom_; }

    double top_;
    double bottom_;
    double x_ = 4;
    double y_ = 4;
};

} // namespace tw::app
