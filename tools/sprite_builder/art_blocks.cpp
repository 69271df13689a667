// Blocks drawn by code: the organic and artificial blocks, the great book and the planets' towers.
#include "art.h"
#include "box_art.h"
#include "planet_names.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace tw::art {

namespace {

/// The hue ramp read by darkness: 0 lit, 1 shaded, 2 the deepest crease (Quince keeps its creases soft).
Rgba huePixel(const ArtStyle& style, int level) {
    const Ramp& hue = style.thingHue;
    if (level <= 0) {
        return style(hue.light);
    }
    if (level == 1 || style.rounded) {
        return style(hue.dark);
    }
    return style(hue.deep);
}

// ---- organic: a clump of hedge over gnarled bark -------------------------------------------------------------

/// Leaf clumps packed over the top: each is lit on the flank that faces the light (towards +x, -y) and shaded on
/// the other, with dark hollows between them.
int leafTop(bool dark, double u, double v) {
    const double cell = 5.3;
    int row = int(std::floor(v / cell));
    double shift = row % 2 == 0 ? 0 : cell / 2;
    int column = int(std::floor((u + shift) / cell));
    double cu = column * cell + cell / 2 - shift + (patternNoise(column, row, 3) - 0.5) * 0.8;
    double cv = row * cell + cell / 2 + (patternNoise(column, row, 5) - 0.5) * 0.8;
    double du = u - cu;
    double dv = v - cv;
    double r = std::hypot(du, dv);
    if (r > 3.1) {
        return r > 3.5 ? 2 : 1;
    }
    double away = dv - du; // > 0 on the flank turned from the light
    if (away > (dark ? 0.8 : 1.9) || r > 2.8) {
        return 1;
    }
    return 0;
}

/// The lower edge of the foliage that spills over each side, scalloped clump by clump.
double foliageEdge(double u, int seed) {
    return 8.8 + std::abs(std::sin(u * std::numbers::pi / 3.2 + seed)) * 1.4;
}

std::optional<Rgba> organicPixel(const ArtStyle& style, bool dark, Face face, double u, double v) {
    if (face == Face::top) {
        return huePixel(style, leafTop(dark, u, v));
    }
    int shade = face == Face::left && !dark ? 0 : 1;
    int seed = face == Face::left ? 1 : 4;
    double edge = foliageEdge(u, seed);
    if (v > edge) {
        // Foliage: speckled leaves, darker along the rim where it overhangs the bark.
        bool speck = patternNoise(int(u * 1.6), int(v * 2), seed + 20) < 0.28;
        return huePixel(style, shade + (speck ? 1 : 0));
    }
    if (v > edge - 0.8) {
        return huePixel(style, shade + 1);
    }
    if (v < 1.1) {
        // Roots and earth at the foot of the block.
        return huePixel(style, shade + 1);
    }
    // Bark: wavy vertical grain with a knot here and there.
    double grain = wrap(u + std::sin(v * 0.9 + u * 0.4 + seed) * 0.8, 3.2);
    double knot = std::hypot(wrap(u + seed * 3, 8) - 4, (v - 4.5 - seed % 3) * 1.3);
    if (knot < 0.7) {
        return huePixel(style, 2);
    }
    if (knot < 1.5) {
        return huePixel(style, shade + 1);
    }
    return huePixel(style, shade + (grain < 0.75 ? 1 : 0));
}

// ---- artificial: a machined, bolted casing -------------------------------------------------------------------

std::optional<Rgba> artificialPixel(const ArtStyle& style, Face face, double u, double v) {
    const Ramp& metal = style.stone;
    if (face == Face::top) {
        if (u < 1 || u > 15 || v < 1 || v > 15) {
            return style(metal.light);
        }
        for (double bu : {2.6, 13.4}) {
            for (double bv : {2.6, 13.4}) {
                double d = std::hypot(u - bu, v - bv);
                if (d < 1) {
                    return style(d < 0.45 ? metal.light : metal.dark);
                }
            }
        }
        bool recess = u > 4 && u < 12 && v > 4 && v < 12;
        if (!recess) {
            return huePixel(style, 0);
        }
        // The recessed plate: its walls facing the light are lit, the others in shadow; a grid of grooves.
        if (u > 11.1 || v < 4.9) {
            return huePixel(style, 1);
        }
        if (u < 4.9 || v > 11.1) {
            return style(metal.light);
        }
        bool groove = std::abs(u - 8) < 0.45 || std::abs(v - 8) < 0.45;
        return huePixel(style, groove ? 1 : 0);
    }
    bool left = face == Face::left;
    bool post = u < 1.4 || u > 14.6;
    if (v > 10.9) {
        return style(left ? metal.light : metal.mid);
    }
    if (v < 1.2) {
        return style(left ? metal.dark : metal.deep);
    }
    if (post) {
        bool rivet = std::abs(wrap(v, 4.5) - 2.2) < 0.5;
        return style(rivet ? metal.deep : left ? metal.mid : metal.dark);
    }
    bool groove = std::abs(v - 5.8) < 0.45;
    bool vent = u > 4.5 && u < 11.5 && v > 7.2 && v < 9.6 && wrap(u, 1.4) < 0.7;
    if (groove || vent) {
        return huePixel(style, left ? 1 : 2);
    }
    return huePixel(style, left ? 0 : 1);
}

Art blockArt(const std::string& kind, bool dark, const ArtStyle& style) {
    FaceShader shader = [&style, kind, dark](Face face, double u, double v) -> std::optional<Rgba> {
        if (style.rounded && face != Face::top && v > 10.5 && (u < 1 || u > 15)) {
            return std::nullopt;
        }
        return kind == "organic" ? organicPixel(style, dark, face, u, v) : artificialPixel(style, face, u, v);
    };
    return largeBoxArt(style, shader);
}

// ---- the great book --------------------------------------------------------------------------------------------

std::optional<Rgba> bookPixel(const ArtStyle& style, int facing, Face face, double u, double v) {
    // A deep red binding: the cover's lit top takes the ramp's dark step, its sides the deepest.
    const Ramp cover{style.red.dark, style.red.dark, style.red.deep, style.red.deep};
    const Ramp& gold = style.gold;
    if (face == Face::top) {
        // Along the spine and across it, the spine at across = 0.
        double along = facing == 0 ? u : v;
        double across = facing == 0 ? v : u;
        if (across < 1.6) {
            return style(style.red.mid);
        }
        if (across < 2.4) {
            return style(cover.deep);
        }
        bool corner = across > 13 && (along < 3 || along > 13) && (16 - across) + std::min(along, 16 - along) < 3.4;
        if (corner) {
            return style(gold.light);
        }
        double inset = std::min({along - 1.4, 14.6 - along, across - 3.6, 14.6 - across});
        if (inset > 0 && inset < 0.7) {
            return style(gold.mid);
        }
        bool plate = along > 5 && along < 11 && across > 6.6 && across < 10;
        if (plate) {
            bool letters = std::abs(across - 8.3) < 0.45 && wrap(along, 1.5) < 1;
            return style(letters ? gold.dark : gold.light);
        }
        return style(cover.light);
    }
    bool left = face == Face::left;
    bool spineFace = (facing == 0) == left;
    const std::string& board = left ? cover.mid : cover.dark;
    if (spineFace) {
        bool band = std::abs(u - 2.6) < 0.7 || std::abs(u - 13.4) < 0.7;
        bool label = u > 5.4 && u < 10.6 && v > 3.6 && v < 8.4;
        if (band) {
            return style(left ? gold.mid : gold.dark);
        }
        if (label) {
            bool letters = std::abs(v - 6) < 0.45 && wrap(u, 1.4) < 0.9;
            return style(letters ? cover.deep : left ? style.gold.mid : style.gold.dark);
        }
        return style(v < 0.9 || v > 11.1 ? cover.deep : board);
    }
    // The fore edge and the ends: boards top and bottom, the block of pages set in between them.
    if (v < 1.3 || v > 10.7 || u < 0.8 || u > 15.2) {
        return style(board);
    }
    if (v > 10.1 || u < 1.4 || u > 14.6) {
        return style(left ? style.stone.dark : style.stone.deep);
    }
    bool leaf = wrap(v, 2) < 1.0;
    return style(left ? (leaf ? style.stone.mid : style.stone.light) : (leaf ? style.stone.dark : style.stone.mid));
}

Art bookBlockArt(int facing, const ArtStyle& style) {
    // A huge closed book lying flat; d0 has its spine along x, d2 along y.
    return largeBoxArt(style, [&style, facing](Face face, double u, double v) -> std::optional<Rgba> {
        return bookPixel(style, facing, face, u, v);
    });
}

// ---- towers ----------------------------------------------------------------------------------------------------

/// A step of a ramp for a tower face: `level` 0 on the lit face, one darker on the right face.
Rgba towerStep(const ArtStyle& style, const Ramp& ramp, Face face, int level = 0) {
    int shifted = level + (face == Face::right ? 1 : 0);
    const std::string* steps[] = {&ramp.light, &ramp.mid, &ramp.dark, &ramp.deep};
    return style(*steps[shifted > 3 ? 3 : shifted]);
}

Rgba towerHue(const ArtStyle& style, Face face, bool line) {
    return huePixel(style, (face == Face::right ? 1 : 0) + (line ? 1 : 0));
}

/// One planet's column body (u across the face 0-11, v up it 0-12), without its capital and plinth.
Rgba towerBody(const std::string& planet, const ArtStyle& style, Face face, double u, double v) {
    if (planet == "grimhold") {
        // Dressed stone in two courses whose joints step by half a block.
        bool course = std::abs(v - 6) < 0.45;
        bool joint = wrap(u + (v > 6 ? 2.75 : 0), 5.5) < 0.6;
        return towerHue(style, face, course || joint);
    }
    if (planet == "jail") {
        // Cold stone held by two riveted iron bands.
        for (double band : {3.6, 8.0}) {
            if (std::abs(v - band) < 0.8) {
                bool rivet = std::abs(wrap(u, 3.6) - 1.8) < 0.5;
                return towerStep(style, style.metal, face, rivet ? 2 : 0);
            }
        }
        return towerHue(style, face, patternNoise(int(u * 1.5), int(v * 1.5), 31) < 0.1);
    }
    if (planet == "sandmere") {
        // A bundle of reeds round a carved band of glyph pips.
        if (std::abs(v - 6) < 1.1) {
            bool pip = std::abs(wrap(u, 2.2) - 1.1) < 0.45 && std::abs(v - 6) < 0.5;
            return pip ? towerStep(style, style.red, face, 1) : towerStep(style, style.gold, face, 1);
        }
        return towerHue(style, face, wrap(u, 2.2) < 0.6);
    }
    if (planet == "inkdeep") {
        // A stack of books, spines out on alternate faces, pages on the others.
        int book = int(v / 2.1);
        const Ramp* ramps[] = {&style.red, &style.blue, &style.gold, &style.green};
        const Ramp& ramp = *ramps[int(patternNoise(book, 0, 37) * 4)];
        double within = wrap(v, 2.1);
        bool spine = (book % 2 == 0) == (face == Face::left);
        if (within < 0.35 || within > 1.75 || spine) {
            bool band = spine && std::abs(u - 5.5) < 0.6;
            return towerStep(style, band ? style.gold : ramp, face, within < 0.35 ? 1 : 0);
        }
        return towerStep(style, style.stone, face, wrap(v, 0.7) < 0.35 ? 1 : 0);
    }
    if (planet == "penitentiary") {
        // Iron plates with rivets along their seams.
        bool seam = std::abs(v - 6) < 0.4 || std::abs(u - 5.5) < 0.4;
        bool rivet = (std::abs(v - 6) < 1.2 && std::abs(wrap(u, 2.75) - 1.4) < 0.45 && !seam) ||
                     (std::abs(u - 5.5) < 1.2 && std::abs(wrap(v, 3) - 1.5) < 0.45 && !seam);
        return towerStep(style, style.metal, face, seam ? 2 : rivet ? 1 : 0);
    }
    if (planet == "safari") {
        // A log in its bark, lashed with rope.
        for (double band : {3.0, 8.4}) {
            if (std::abs(v - band) < 0.7) {
                return towerStep(style, style.gold, face, wrap(u - v * 1.5, 1.4) < 0.7 ? 1 : 0);
            }
        }
        bool grain = wrap(u + std::sin(v * 1.1 + u) * 0.6, 2.4) < 0.7;
        return towerStep(style, style.wood, face, grain ? 2 : 0);
    }
    if (planet == "moonbase") {
        // Metal panels round a glowing strip.
        if (std::abs(u - 5.5) < 0.8) {
            return towerStep(style, style.blue, face, 0);
        }
        if (std::abs(u - 5.5) < 1.4 || std::abs(v - 6) < 0.4) {
            return towerStep(style, style.metal, face, 2);
        }
        return towerStep(style, style.metal, face, 0);
    }
    if (planet == "market") {
        // A stall pole painted in spiral stripes.
        double twist = face == Face::left ? u + v : 11 - u + v;
        return wrap(twist, 4.4) < 2.2 ? towerStep(style, style.red, face, 0) : towerStep(style, style.stone, face, 0);
    }
    // The plain column: fluted, each flute shaded on its far side.
    double flute = wrap(u, 2.75);
    return towerHue(style, face, flute < 0.7);
}

const Ramp& towerTrim(const std::string& planet, const ArtStyle& style) {
    return planet == "grimhold"       ? style.red
           : planet == "jail"         ? style.metal
           : planet == "sandmere"     ? style.gold
           : planet == "penitentiary" ? style.thingHue
           : planet == "safari"       ? style.wood
           : planet == "moonbase"     ? style.metal
           : planet == "market"       ? style.gold
                                      : style.stone;
}

Rgba towerTop(const std::string& planet, const ArtStyle& style, double u, double v) {
    double r = std::hypot(u - 5.5, v - 5.5);
    if (planet == "inkdeep") {
        bool border = std::min({u, v, 11 - u, 11 - v}) < 1.2;
        return style(border ? style.gold.mid : style.red.light);
    }
    if (planet == "safari") {
        return style(wrap(r, 1.6) < 0.6 ? style.wood.mid : style.wood.light);
    }
    if (planet == "moonbase") {
        return style(r < 1.6 ? style.blue.light : r < 2.4 ? style.metal.dark : style.metal.light);
    }
    return r < 2.2 ? huePixel(style, 1) : r < 2.9 ? style(towerTrim(planet, style).light) : huePixel(style, 0);
}

Art towerArt(const std::string& planet, const ArtStyle& style) {
    // A narrow pillar segment, 11 x 11 x 12, dressed in its planet's own material.
    FaceShader shader = [&style, planet](Face face, double u, double v) -> std::optional<Rgba> {
        if (face == Face::top) {
            return towerTop(planet, style, u, v);
        }
        bool capped = planet != "inkdeep" && planet != "safari";
        const Ramp& trim = towerTrim(planet, style);
        if (capped && v > 10.4) {
            return towerStep(style, trim, face, v < 11.1 ? 1 : 0);
        }
        if (capped && v > 9.8) {
            return towerHue(style, face, true);
        }
        if (capped && v < 1.4) {
            return towerStep(style, trim, face, v < 0.7 ? 1 : 0);
        }
        return towerBody(planet, style, face, u, v);
    };
    Art art = boxArt(CellKind::small, 24, 24, 12, 24, {11, 11, 12}, shader);
    art.image.outline(style(style.outline));
    return art;
}

} // namespace

std::optional<Art> drawBlockArt(const std::string& id, const ArtStyle& style) {
    if (id == "block.organic" || id == "block.organic.dark" || id == "block.artificial" ||
        id == "block.organic.disappearing" || id == "block.organic.dark.disappearing" ||
        id == "block.artificial.disappearing") {
        bool organic = startsWith(id, "block.organic");
        Art art = blockArt(organic ? "organic" : "artificial", startsWith(id, "block.organic.dark"), style);
        if (endsWith(id, ".disappearing")) {
            fadeToGhost(art.image, style);
        }
        return art;
    }
    if (id == "book.d0" || id == "book.d2") {
        return bookBlockArt(id == "book.d0" ? 0 : 2, style);
    }
    if (id == "tower") {
        return towerArt("", style);
    }
    if (startsWith(id, "tower.") && isPlanetName(id.substr(6))) {
        return towerArt(id.substr(6), style);
    }
    return std::nullopt;
}

} // namespace tw::art
