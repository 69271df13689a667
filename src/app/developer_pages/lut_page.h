// The look-up-table page ("LUTs"): seven of the 512 x 512 colour tables the drawing uses, each under its name,
// on black.
#pragma once

#include "campaign/geometry.h"
#include "render/gfx/scene.h"
#include "render/text/bitmap_font.h"

#include <memory>
#include <string>
#include <vector>

namespace tw::app {

struct NamedLut {
    std::string name;
    gfx::Image image;
};

/// The identity of the thirteen base colours (pureBlack to highlightBeige), the cyan hue's swop, a grimhold
/// room's tint map and the dimming of the palette, then the machine-colour tables of Cubewright, Quince and
/// Cubewright's two-tone look. Throws when an option's description cannot be read.
std::vector<NamedLut> developerLuts();

class LutPage {
public:
    /// Builds the tables once.
    explicit LutPage(const render::BitmapFont& font);

    /// The tables laid out in rows across `screen` page pixels, scrolled down by `scrollY`.
    gfx::Node& draw(const Xy& screen, double scrollY);
    double height() const { return height_; }

private:
    const render::BitmapFont& font_;
    std::vector<std::pair<std::string, std::shared_ptr<gfx::Texture>>> tables_;
    std::unique_ptr<gfx::Node> root_;
    double height_ = 0;
};

} // namespace tw::app
