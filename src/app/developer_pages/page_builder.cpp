// Text lines, rectangles and images of the developer pages.
#include "app/developer_pages/page_builder.h"

#include "render/gfx/image.h"

namespace tw::app {

namespace {

// Turns text, rectangles and textures into sprites under a caller's node, while a cursor tracks
// how far down the page the layout has come. Lines go through textAt and outlines through fill,
// and those two drop what lies outside the shown band; image adds its sprite regardless. The
// cursor moves whether or not anything was added, so it measures the full page.
constexpr double linePadding = 2;

} // namespace

PageBuilder::PageBuilder(const render::BitmapFont& font, gfx::Node& root, double top, double bottom)
    : font_(font), root_(root), top_(top), bottom_(bottom) {
    gfx::Image white(1, 1);
    white.setRgba(0, 0, 0xffffffff);
    whitePixel_ = std::make_shared<gfx::Texture>(white);
}

double PageBuilder::lineHeight() const {
    return font_.glyphHeight() + linePadding;
}

double PageBuilder::textAt(std::string_view text, double x, double y, std::uint32_t colour, bool doubleHeight) {
    // The check allows for double height whatever the style, so a single-height line is kept until
    // slightly past the top edge.
    if (!shows(y, 2 * font_.glyphHeight())) {
        return font_.width(text);
    }
    auto drawn = font_.line(text, doubleHeight);
    drawn->position = {x, y};
    drawn->tint = colour;
    root_.addChild(std::move(drawn));
    return font_.width(text);
}

void PageBuilder::line(std::string_view text, std::uint32_t colour, bool doubleHeight) {
    textAt(text, x_, y_, colour, doubleHeight);
    // With glyphs 8 high, a double-height line moves the cursor by 18 and a single one by 10.
    y_ += doubleHeight ? 2 * font_.glyphHeight() + linePadding : lineHeight();
}

void PageBuilder::fill(const gfx::Rect& rect, std::uint32_t colour, double alpha) {
    if (!shows(rect.y, rect.height)) {
        return;
    }
    // One white pixel, scaled to the rectangle's size and tinted, serves every fill of this
    // builder.
    auto sprite = std::make_unique<gfx::Sprite>(gfx::TextureFrame{whitePixel_, {0, 0, 1, 1}, {}}, "fill");
    sprite->anchor = {0, 0};
    sprite->position = {rect.x, rect.y};
    sprite->scale = {rect.width, rect.height};
    sprite->tint = colour;
    sprite->alpha = alpha;
    root_.addChild(std::move(sprite));
}

void PageBuilder::outline(const gfx::Rect& rect, std::uint32_t colour, double width) {
    // The edges lie inside the rectangle and are checked against the band one by one, so a tall
    // frame can show its sides while its top is out of view.
    fill({rect.x, rect.y, rect.width, width}, colour);
    fill({rect.x, rect.y + rect.height - width, rect.width, width}, colour);
    fill({rect.x, rect.y, width, rect.height}, colour);
    fill({rect.x + rect.width - width, rect.y, width, rect.height}, colour);
}

void PageBuilder::image(const std::shared_ptr<gfx::Texture>& texture, double height) {
    auto sprite = std::make_unique<gfx::Sprite>(gfx::wholeTexture(texture), "image");
    sprite->anchor = {0, 0};
    sprite->position = {x_, y_};
    root_.addChild(std::move(sprite));
    y_ += height;
}

} // namespace tw::app
