// Building the developer tables through the same functions the drawing uses, and laying them out.
#include "app/developer_pages/lut_page.h"

#include "app/developer_pages/page_builder.h"
#include "render/colour/colour_plan.h"
#include "render/colour/effect_luts.h"
#include "render/colour/lookup_table.h"
#include "render/colour/option_palette.h"
#include "render/sprites/sprite_assets.h"

#include <algorithm>

namespace tw::app {

namespace {

// Builds a fixed set of colour look-up images from two options' frame tables, wraps each in a
// texture once, and lays the textures out as a grid of named tiles. developerLuts makes the
// images, the LutPage constructor keeps a texture for each, and draw builds a new scene around
// those textures on each call. Scrolling only shifts the scene's root, so the tile positions and
// the recorded height do not depend on it. The height stays 0 until the first draw.
constexpr double lutSize = 512;
constexpr double spacing = 8;
constexpr std::string_view baseColours[] = {"pureBlack",  "shadow",       "midGrey",       "lightGrey", "white",
                                            "pastelBlue", "metallicBlue", "pink",          "moss",      "redShadow",
                                            "midRed",     "lightBeige",   "highlightBeige"};

} // namespace

std::vector<NamedLut> developerLuts() {
    const sprites::FrameTable cubewright = sprites::loadFrameTable("Cubewright");
    const sprites::FrameTable quince = sprites::loadFrameTable("Quince");
    const render::OptionPalette palette(cubewright.meta);
    render::SwopPairs identity;
    // Both colours of each pair are the same, so this swop changes nothing.
    for (const std::string_view name : baseColours) {
        identity.emplace_back(palette.colour(name), palette.colour(name));
    }
    std::vector<NamedLut> luts;
    luts.push_back({"base colours (identity)", render::buildSparseLut(identity)});
    luts.push_back({"cyan hue swop", render::buildSparseLut(
                                         render::swopColoursFor(palette, "cyan", false, render::SwopTone::lightDark))});
    luts.push_back({"grimhold cyan room tint",
                    render::buildSparseLut(render::basicRoomTintMap(Planet::grimhold, "cyan", palette))});
    luts.push_back({"dimmed palette", render::buildSparseLut(render::dimPaletteMap(palette))});
    // This call and the next two all pass Cubewright's meta second; only the first argument
    // varies.
    luts.push_back({"Cubewright to machine colours", render::zxPaletteLut(cubewright.meta, cubewright.meta)});
    luts.push_back({"Quince to machine colours", render::zxPaletteLut(quince.meta, cubewright.meta)});
    luts.push_back(
        {"Speccy (Cubewright uncolourised)", render::zxPaletteLut(cubewright.uncolourisedMeta, cubewright.meta)});
    return luts;
}

LutPage::LutPage(const render::BitmapFont& font) : font_(font) {
    for (NamedLut& lut : developerLuts()) {
        tables_.emplace_back(lut.name, std::make_shared<gfx::Texture>(lut.image));
    }
}

gfx::Node& LutPage::draw(const Xy& screen, double scrollY) {
    // Replacing the root destroys the former scene, so a node reference returned by an earlier
    // call must not be used after this.
    root_ = std::make_unique<gfx::Node>("LutPage");
    root_->position = {0, -scrollY};
    PageBuilder page(font_, *root_);
    page.line("LUTs", 0xffff40, true);
    // On a screen 1280 wide, (1280 - 8) / 520 is about 2.4, so two tiles fit. The minimum of one
    // keeps a narrow screen from giving a zero divisor below.
    const int perRow = std::max(1, static_cast<int>((screen.x - spacing) / (lutSize + spacing)));
    const double top = page.y();
    const double rowHeight = lutSize + page.lineHeight() + spacing;
    for (std::size_t i = 0; i < tables_.size(); ++i) {
        const double x = spacing + static_cast<double>(i % perRow) * (lutSize + spacing);
        const double y = top + static_cast<double>(i / perRow) * rowHeight;
        page.textAt(tables_[i].first, x, y);
        auto sprite = std::make_unique<gfx::Sprite>(gfx::wholeTexture(tables_[i].second), tables_[i].first);
        sprite->anchor = {0, 0};
        sprite->position = {x, y + page.lineHeight()};
        root_->addChild(std::move(sprite));
    }
    // Rounds up so that a part-filled last row counts: seven tables at two a row give (7 + 2 - 1)
    // / 2 = 4 rows.
    height_ = top + static_cast<double>((tables_.size() + perRow - 1) / perRow) * rowHeight;
    return *root_;
}

} // namespace tw::app
