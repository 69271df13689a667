// Cubewright's wall layer kinds (the market's are in art_walls_market.cpp): the backgrounds with their
// parameters and the planets' motifs, in whole ramp steps.
#include "art.h"
#include "iso_render.h"
#include "wall_table.h"

#include <algorithm>
#include <cmath>

namespace tw::art {

namespace {

/// The stone coping along the top of the wall over a shadowed crease.
CubewrightLayer coping(Params& p) {
    const RampRef ramp = p.ramp("ramp");
    const double crease = p.number("creaseFrom");
    const double from = p.number("copingFrom");
    const double lip = p.number("lipFrom");
    return [=](const WallPaint& paint, double, double v) -> std::optional<Rgba> {
        if (v > from) {
            return v > lip ? paint.step(paint.style.*ramp, 0) : paint.step(paint.style.*ramp, 1);
        }
        if (v > crease) {
            return paint.line();
        }
        return std::nullopt;
    };
}

/// A skirting course where the wall meets the floor, so that walls stand on it rather than float.
CubewrightLayer skirting(Params& p) {
    const RampRef ramp = p.ramp("ramp");
    const double top = p.number("top");
    const double line = p.number("line");
    return [=](const WallPaint& paint, double, double v) -> std::optional<Rgba> {
        if (v < top) {
            return v < line ? paint.line() : paint.step(paint.style.*ramp, 1);
        }
        return std::nullopt;
    };
}

/// Stone in courses of `course` units, the joints of each course offset by half a stone from the last.
CubewrightLayer coursedStone(Params& p) {
    const double course = p.number("course");
    const double joint = p.number("stone");
    const double mortar = p.number("mortar");
    return [=](const WallPaint& paint, double u, double v) -> std::optional<Rgba> {
        double row = std::floor(v / course);
        double offset = int(row) % 2 == 0 ? 0 : joint / 2;
        if (wrap(v, course) < mortar || wrap(u + offset, joint) < mortar) {
            return paint.line();
        }
        return paint.base();
    };
}

/// The wall's own colour and nothing else.
CubewrightLayer plain(Params&) {
    return [](const WallPaint& paint, double, double) -> std::optional<Rgba> { return paint.base(); };
}

/// A heater shield: flat top, curved sides meeting in a point, a gold rim round a quartered field.
std::optional<Rgba> heaterShield(const WallPaint& paint, double cu, double v) {
    const ArtStyle& style = paint.style;
    if (std::abs(cu) < 5.5 && v > 16 && v < 38) {
        double half = v > 27 ? 5.0 : 5.0 * std::sqrt(std::max(0.0, (v - 16) / 11));
        if (std::abs(cu) < half) {
            bool rim = std::abs(cu) > half - 1 || v > 36.8;
            bool quarter = (cu < 0) == (v > 28);
            bool boss = std::hypot(cu, v - 28) < 1.3;
            return rim    ? paint.step(style.gold, 1)
                   : boss ? paint.step(style.gold, 0)
                          : paint.step(quarter ? style.red : style.blue, 1);
        }
    }
    return std::nullopt;
}

/// A suit of armour: helmet with a visor slit, a tapering body and two legs.
std::optional<Rgba> armourStand(const WallPaint& paint, double cu, double v) {
    const ArtStyle& style = paint.style;
    bool helmet = std::hypot(cu, (v - 36) * 1.2) < 3.2;
    bool visor = helmet && std::abs(v - 36) < 0.7 && std::abs(cu) < 2.4;
    bool body = std::abs(cu) < 4 - (30 - v) * 0.08 && v > 16 && v < 32;
    bool legs = v > 4 && v <= 16 && std::abs(std::abs(cu) - 1.8) < 1.2;
    if (visor) {
        return paint.step(style.metal, 3);
    }
    if (helmet || body || legs) {
        bool shine = cu < -1 && cu > -2.5;
        return paint.step(style.metal, shine ? 0 : 1);
    }
    return std::nullopt;
}

/// A hanging banner with a notched foot.
std::optional<Rgba> banner(const WallPaint& paint, double cu, double v) {
    const ArtStyle& style = paint.style;
    if (v > 22 && v < 42 && std::abs(cu) < 3) {
        bool notch = v < 25 && std::abs(cu) < (25 - v);
        if (!notch) {
            return std::abs(cu) < 1 && v > 27 && v < 38 ? paint.step(style.gold, 0) : paint.step(style.red, 1);
        }
    }
    return std::nullopt;
}

/// A barred cell window.
std::optional<Rgba> bars(const WallPaint& paint, double u, double v) {
    const ArtStyle& style = paint.style;
    double cu = u - 8;
    if (v > 8 && v < 40) {
        if (v < 9.5 || v > 38.5 || std::abs(cu) > 6) {
            return paint.step(style.metal, 1);
        }
        if (wrap(u, 4) < 1.4) {
            return paint.step(style.metal, wrap(u, 4) < 0.7 ? 0 : 2);
        }
        return style(style.hue.deep);
    }
    return std::nullopt;
}

/// A carved panel: two columns of glyphs, each a little picture in a 5 x 7 cell.
std::optional<Rgba> glyphPanel(const WallPaint& paint, double cu, double v) {
    const ArtStyle& style = paint.style;
    if (!(v > 6 && v < 42 && std::abs(cu) < 6.5)) {
        return std::nullopt;
    }
    if (std::abs(cu) > 5.5 || v < 7 || v > 41) {
        return paint.step(style.gold, 1);
    }
    if (std::abs(cu) < 0.5) {
        return paint.line();
    }
    int column = cu < 0 ? 0 : 1;
    int row = int((v - 7) / 6.8);
    double gu = (cu < 0 ? cu + 3 : cu - 3);
    double gv = wrap(v - 7, 6.8) - 3.4;
    int glyph = (row * 2 + column * 3) % 5;
    bool mark = false;
    if (glyph == 0) { // an eye
        double d = std::hypot(gu, gv * 1.6);
        mark = (d > 1.2 && d < 2.1) || d < 0.6 || (gv < -0.8 && std::abs(gu + 1) < 0.5);
    } else if (glyph == 1) { // a bird
        mark = std::hypot(gu - 0.4, gv - 0.6) < 1.4 || (std::abs(gv - 2.2) < 0.5 && std::abs(gu - 1.4) < 0.9) ||
               (std::abs(gu + 0.6) < 0.45 && gv < -0.4 && gv > -2.6);
    } else if (glyph == 2) { // water
        mark = std::abs(gv - std::sin(gu * 2.4) * 0.6 - 1.2) < 0.45 ||
               std::abs(gv - std::sin(gu * 2.4) * 0.6 + 1.2) < 0.45;
    } else if (glyph == 3) { // a loop-topped cross
        mark = (std::abs(gu) < 0.5 && gv < 0.8) || (std::abs(gv - 0.2) < 0.45 && std::abs(gu) < 1.8) ||
               std::abs(std::hypot(gu, (gv - 1.8) * 1.2) - 1.0) < 0.45;
    } else { // the sun
        mark = std::hypot(gu, gv) < 1.4 || (std::abs(gv + 2.2) < 0.45 && std::abs(gu) < 2);
    }
    return mark ? paint.step(style.red, 2) : paint.base();
}

/// A standing mummy case: striped headdress round a gold face, a jewelled collar, folded arms and a column
/// of glyphs down the tapering lower half.
std::optional<Rgba> mummyCase(const WallPaint& paint, double u, double v) {
    const ArtStyle& style = paint.style;
    double cu = u - 8;
    if (!(std::abs(cu) < 5.5 && v > 2 && v < 43)) {
        return std::nullopt;
    }
    double width = v > 36 ? 5 - (v - 36) * 0.25 : v < 10 ? 3.2 + (v - 2) * 0.18 : v > 25 ? 5 : 4.6;
    if (std::abs(cu) >= width) {
        return std::nullopt;
    }
    bool face = v > 29 && v < 38 && std::abs(cu) < 2.4 - std::max(0.0, 31 - v) * 0.3;
    bool eye = face && std::abs(v - 34.5) < 0.6 && std::abs(std::abs(cu) - 1.1) < 0.55;
    bool headdress = !face && v > 27;
    bool collar = v > 24 && v <= 27;
    bool arms = v > 19 && v <= 24 && std::abs(cu) > 0.6;
    bool column = v <= 19 && std::abs(cu) < 1.3;
    if (std::abs(cu) > width - 0.8) {
        return paint.line();
    }
    if (eye) {
        return style(style.pupil);
    }
    if (face) {
        return paint.step(style.gold, 0);
    }
    if (headdress) {
        return wrap(v, 2) < 1 ? paint.step(style.blue, 1) : paint.step(style.gold, 1);
    }
    if (collar) {
        return wrap(u, 2) < 1 ? paint.step(style.red, 1) : paint.step(style.blue, 2);
    }
    if (arms) {
        return std::abs(v - 21.5 - cu * 0.3) < 0.7 ? paint.step(style.gold, 2) : paint.step(style.gold, 1);
    }
    if (column) {
        return wrap(v, 3) < 1 ? paint.step(style.red, 2) : paint.step(style.gold, 0);
    }
    return paint.step(style.gold, 1);
}

/// A framed portrait of a cowboy in his hat.
std::optional<Rgba> cowboyPortrait(const WallPaint& paint, double cu, double v) {
    const ArtStyle& style = paint.style;
    if (!(std::abs(cu) < 6 && v > 14 && v < 40)) {
        return std::nullopt;
    }
    if (std::abs(cu) > 5 || v < 15 || v > 39) {
        return paint.step(style.gold, 1);
    }
    bool hat = (v > 32 && v < 34.5 && std::abs(cu) < 4) || (v >= 34.5 && v < 37 && std::abs(cu) < 2);
    bool head = std::hypot(cu, v - 29) < 2.6;
    bool body = v < 26 && std::abs(cu) < 3.5 + (26 - v) * 0.2;
    if (hat) {
        return paint.step(style.wood, 2);
    }
    if (head) {
        return std::abs(v - 29.5) < 0.6 && std::abs(std::abs(cu) - 1) < 0.5 ? style(style.pupil)
                                                                            : paint.step(style.red, 0);
    }
    if (body) {
        return paint.step(style.blue, 1);
    }
    return paint.step(style.stone, 2);
}

/// Shelves of books of random heights and colours.
CubewrightLayer bookShelves(Params& p) {
    const double height = p.number("shelf");
    const double board = p.number("board");
    const double lip = p.number("boardLip");
    const RampRef boardRamp = p.ramp("boardRamp");
    const double shift = p.number("shiftPerShelf");
    const double width = p.number("bookWidth");
    const double lowest = p.number("lowestBook");
    const double extra = p.number("tallerBy");
    const int heightSeed = p.integer("heightSeed");
    const int colourSeed = p.integer("colourSeed");
    std::vector<RampRef> ramps;
    for (const auto& name : p.texts("ramps")) {
        ramps.push_back(rampNamed(name));
    }
    const double spineWidth = p.number("spine");
    const double topBand = p.number("topBand");
    return [=](const WallPaint& paint, double u, double v) -> std::optional<Rgba> {
        double shelf = wrap(v, height);
        if (shelf < board) {
            return paint.step(paint.style.*boardRamp, shelf < lip ? 0 : 2);
        }
        int book = int((u + std::floor(v / height) * shift) / width);
        double tall = lowest + patternNoise(book, int(v / height), heightSeed) * extra;
        if (shelf < tall) {
            const Ramp& ramp =
                paint.style.*ramps[std::size_t(patternNoise(book, int(v / height), colourSeed) * double(ramps.size()))];
            bool spine = wrap(u + std::floor(v / height) * shift, width) < spineWidth;
            return spine ? paint.step(ramp, 2) : paint.step(ramp, shelf > tall - topBand ? 0 : 1);
        }
        return paint.line();
    };
}

/// A skeleton chained to the wall.
std::optional<Rgba> skeleton(const WallPaint& paint, double cu, double v) {
    const ArtStyle& style = paint.style;
    bool skull = std::hypot(cu, (v - 36) * 0.9) < 2.6;
    bool eye = skull && std::abs(v - 36.3) < 0.8 && std::abs(std::abs(cu) - 1) < 0.6;
    bool spine = std::abs(cu) < 0.6 && v > 18 && v < 33;
    bool ribs = v > 24 && v < 32 && wrap(v, 2) < 0.8 && std::abs(cu) < 3.2 - (v - 24) * 0.05;
    bool pelvis = std::abs(v - 17) < 1.2 && std::abs(cu) < 2.5;
    bool legs = v > 5 && v < 16 && std::abs(std::abs(cu) - 1.6) < 0.55;
    if (eye) {
        return style(style.hue.deep);
    }
    if (skull || spine || ribs || pelvis || legs) {
        return paint.step(style.stone, 0);
    }
    return std::nullopt;
}

/// A hanging chain of five links.
std::optional<Rgba> chain(const WallPaint& paint, double cu, double v) {
    const ArtStyle& style = paint.style;
    for (int link = 0; link < 5; ++link) {
        double lv = 40 - link * 6.5;
        double d = std::hypot(link % 2 == 0 ? cu : cu * 2.2, (v - lv) * (link % 2 == 0 ? 1 : 0.8));
        if (d > 1.6 && d < 2.9) {
            return paint.step(style.metal, cu < 0 ? 0 : 1);
        }
    }
    return std::nullopt;
}

/// Riveted iron plates.
CubewrightLayer rivetedPlates(Params& p) {
    const double plate = p.number("plate");
    const double seam = p.number("seam");
    const double rivetHeight = p.number("rivetHeight");
    const std::vector<double> rivets = p.numbers("rivets");
    const double rivetRadius = p.number("rivetRadius");
    return [=](const WallPaint& paint, double u, double v) -> std::optional<Rgba> {
        bool joint = wrap(v, plate) < seam || wrap(u, plate) < seam;
        bool rivet = false;
        if (std::abs(wrap(v, plate) - rivetHeight) < rivetRadius) {
            for (double at : rivets) {
                rivet = rivet || std::abs(u - at) < rivetRadius;
            }
        }
        return joint || rivet ? paint.line() : paint.base();
    };
}

/// A window onto the jungle's leaves.
std::optional<Rgba> leafyWindow(const WallPaint& paint, double u, double v) {
    const ArtStyle& style = paint.style;
    double cu = u - 8;
    if (!(std::abs(cu) < 5.5 && v > 16 && v < 38)) {
        return std::nullopt;
    }
    if (std::abs(cu) > 4.5 || v < 17 || v > 37 || std::abs(cu) < 0.5) {
        return paint.step(style.wood, 1);
    }
    double leaf = patternNoise(int(u * 1.2), int(v * 0.8), 47);
    return leaf < 0.35  ? paint.step(style.green, 0)
           : leaf < 0.8 ? paint.step(style.green, 1)
                        : paint.step(style.green, 2);
}

/// A round hide shield with a stripe across and a boss.
std::optional<Rgba> hideShield(const WallPaint& paint, double cu, double v) {
    const ArtStyle& style = paint.style;
    if (!(std::hypot(cu * 1.4, v - 27) < 8)) {
        return std::nullopt;
    }
    double d = std::hypot(cu * 1.4, v - 27);
    bool stripe = std::abs(v - 27) < 1.2 || (d > 6.6);
    bool boss = d < 1.6;
    return boss ? paint.step(style.gold, 0) : stripe ? paint.step(style.wood, 2) : paint.step(style.red, 1);
}

/// Upright planks crossed by a beam, with the odd knot.
CubewrightLayer planks(Params& p) {
    const double beamAt = p.number("beamAt");
    const double beamHalf = p.number("beamHalfHeight");
    const RampRef beamRamp = p.ramp("beamRamp");
    const double plank = p.number("plank");
    const double gap = p.number("gap");
    const double knotCell = p.number("knotCellHeight");
    const int knotSeed = p.integer("knotSeed");
    const double knots = p.number("knots");
    return [=](const WallPaint& paint, double u, double v) -> std::optional<Rgba> {
        bool beam = std::abs(v - beamAt) < beamHalf;
        bool gapHere = wrap(u, plank) < gap;
        bool knot = patternNoise(int(u / plank), int(v / knotCell), knotSeed) < knots;
        return beam ? paint.step(paint.style.*beamRamp, 1) : gapHere || knot ? paint.line() : paint.base();
    };
}

/// A window onto space with a few stars, or (`glass`) onto lit glass with a glint.
CubewrightLayer porthole(Params& p) {
    const bool glass = p.text("view") == "glass";
    return [glass](const WallPaint& paint, double u, double v) -> std::optional<Rgba> {
        const ArtStyle& style = paint.style;
        double cu = u - 8;
        if (!(std::abs(cu) < 6 && v > 14 && v < 38)) {
            return std::nullopt;
        }
        if (std::abs(cu) > 5 || v < 15 || v > 37) {
            return paint.step(style.metal, 1);
        }
        if (glass) {
            bool glint = std::abs(cu + (v - 26) * 0.5) < 0.8;
            return glint ? paint.step(style.blue, 0) : paint.step(style.blue, 2);
        }
        bool star = patternNoise(int(u * 2), int(v * 2), 67) < 0.05;
        return star ? paint.step(style.stone, 0) : style(style.metal.deep);
    };
}

/// A copper coil standing on the wall.
std::optional<Rgba> coil(const WallPaint& paint, double cu, double v) {
    const ArtStyle& style = paint.style;
    if (!(std::abs(cu) < 4 && v > 6 && v < 42)) {
        return std::nullopt;
    }
    bool ring = wrap(v, 3) < 1.6;
    return ring ? paint.step(style.gold, cu < 0 ? 0 : 1) : paint.step(style.metal, 2);
}

/// Panels with seams and a small lamp in each.
CubewrightLayer panels(Params& p) {
    const double height = p.number("panelHeight");
    const double width = p.number("panelWidth");
    const double seam = p.number("seam");
    const double lampAt = p.number("lampAt");
    const double lampHalf = p.number("lampHalfSize");
    const RampRef lampRamp = p.ramp("lampRamp");
    return [=](const WallPaint& paint, double u, double v) -> std::optional<Rgba> {
        bool joint = wrap(v, height) < seam || wrap(u, width) < seam;
        bool lamp = std::abs(wrap(v, height) - lampAt) < lampHalf && std::abs(u - 8) < lampHalf;
        return lamp ? paint.step(paint.style.*lampRamp, 0) : joint ? paint.line() : paint.base();
    };
}

} // namespace

void addCubewrightWallLayers(CubewrightLayerKinds& kinds) {
    kinds.insert({
        {"coping", coping},
        {"skirting", skirting},
        {"coursedStone", coursedStone},
        {"plain", plain},
        {"heaterShield", centredCubewright<heaterShield>},
        {"armourStand", centredCubewright<armourStand>},
        {"banner", centredCubewright<banner>},
        {"bars", plainCubewright<bars>},
        {"glyphPanel", centredCubewright<glyphPanel>},
        {"mummyCase", plainCubewright<mummyCase>},
        {"cowboyPortrait", centredCubewright<cowboyPortrait>},
        {"bookShelves", bookShelves},
        {"skeleton", centredCubewright<skeleton>},
        {"chain", centredCubewright<chain>},
        {"rivetedPlates", rivetedPlates},
        {"leafyWindow", plainCubewright<leafyWindow>},
        {"hideShield", centredCubewright<hideShield>},
        {"planks", planks},
        {"porthole", porthole},
        {"coil", centredCubewright<coil>},
        {"panels", panels},
    });
}

} // namespace tw::art
