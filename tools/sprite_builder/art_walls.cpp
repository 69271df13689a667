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
    // Parameters are read here, once, when the layer is built. The returned function holds copies
    // and does not touch p, so it may outlive it; the other builders below that take parameters
    // work the same way. A RampRef names a member of ArtStyle and is resolved only while painting,
    // against the style of the paint passed in.
    const RampRef ramp = p.ramp("ramp");
    const double crease = p.number("creaseFrom");
    const double from = p.number("copingFrom");
    const double lip = p.number("lipFrom");
    return [=](const WallPaint& paint, double, double v) -> std::optional<Rgba> {
        // The tests run from the top down, so creaseFrom < copingFrom < lipFrom is needed for all
        // three bands to show. With 40, 41 and 44, v = 42 takes step 1, v = 40.5 the crease line
        // and v = 39 no colour from this layer.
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
            // The line lies at the very foot and the ramp colour fills the rest up to `top`, so
            // `line` has to stay below `top` or the course vanishes.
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
        // Odd courses slide by half a stone. With course 6 and stone 8, v = 3 is row 0 with
        // upright joints at u = 0 and 8, while v = 7 is row 1 with offset 4 and joints at u = 4
        // and 12.
        double offset = int(row) % 2 == 0 ? 0 : joint / 2;
        // Mortar takes the lowest strip of each course and the first strip of each stone. Every
        // other point gets the base colour, so this layer leaves no gaps and serves as a
        // background.
        if (wrap(v, course) < mortar || wrap(u + offset, joint) < mortar) {
            return paint.line();
        }
        return paint.base();
    };
}

/// The wall's own colour and nothing else.
CubewrightLayer plain(Params&) {
    // It needs no parameters but keeps the builders' common signature so that it can stand in the
    // same table.
    return [](const WallPaint& paint, double, double) -> std::optional<Rgba> { return paint.base(); };
}

/// A heater shield: flat top, curved sides meeting in a point, a gold rim round a quartered field.
CubewrightLayer heaterShield(Params& p) {
    const double point = p.number("point");
    const double shoulder = p.number("shoulder");
    const double top = p.number("top");
    const double halfWidth = p.number("halfWidth");
    const double rim = p.number("rim");
    const double rimTop = p.number("rimTop");
    const double boss = p.number("bossAt");
    const double bossRadius = p.number("bossRadius");
    return [=](const WallPaint& paint, double u, double v) -> std::optional<Rgba> {
        const ArtStyle& style = paint.style;
        // Distance from u = 8, the upright axis the shield is symmetrical about; the other motifs
        // use the same centre.
        double cu = u - 8;
        if (v > point && v < top) {
            // Below the shoulder the half width shrinks with a square root, which gives curved
            // sides closing at the point. With point 10 and shoulder 20, v = 12.5 is a quarter of
            // the way up, so the shield is half its full width there. The division cannot be by
            // zero: this branch needs point < v <= shoulder.
            double half =
                v > shoulder ? halfWidth : halfWidth * std::sqrt(std::max(0.0, (v - point) / (shoulder - point)));
            if (std::abs(cu) < half) {
                // The rim is measured sideways from the edge, so near the point, where `half`
                // drops below `rim`, the whole width turns gold and the tip is solid.
                bool onRim = std::abs(cu) > half - rim || v > rimTop;
                // Comparing the two tests gives a chequer: red where cu is negative above the boss
                // and where it is not negative below it, blue in the other two quarters.
                bool quarter = (cu < 0) == (v > boss);
                bool onBoss = std::hypot(cu, v - boss) < bossRadius;
                // The order matters where shapes overlap: the rim covers the boss, and the boss
                // covers the quarters.
                return onRim    ? paint.step(style.gold, 1)
                       : onBoss ? paint.step(style.gold, 0)
                                : paint.step(quarter ? style.red : style.blue, 1);
            }
        }
        return std::nullopt;
    };
}

/// A suit of armour: helmet with a visor slit, a tapering body and two legs.
std::optional<Rgba> armourStand(const WallPaint& paint, double cu, double v) {
    const ArtStyle& style = paint.style;
    // Scaling v by 1.2 flattens the circle, so the helmet reaches 3.2 units to each side but only
    // about 2.7 up and down.
    bool helmet = std::hypot(cu, (v - 36) * 1.2) < 3.2;
    bool visor = helmet && std::abs(v - 36) < 0.7 && std::abs(cu) < 2.4;
    // The body narrows downwards, from a half width of 4 at v = 30 to just under 3 near v = 16.
    // The legs take over at exactly 16, so no row is missed or claimed twice.
    bool body = std::abs(cu) < 4 - (30 - v) * 0.08 && v > 16 && v < 32;
    bool legs = v > 4 && v <= 16 && std::abs(std::abs(cu) - 1.8) < 1.2;
    // The visor lies inside the helmet, so it must be tested first or the helmet colour would hide
    // it.
    if (visor) {
        return paint.step(style.metal, 3);
    }
    if (helmet || body || legs) {
        // One upright glint, off centre, runs through helmet, body and one leg alike, which ties
        // the parts together as a single metal figure.
        bool shine = cu < -1 && cu > -2.5;
        return paint.step(style.metal, shine ? 0 : 1);
    }
    return std::nullopt;
}

/// A hanging banner with a notched foot and a stripe down its middle.
CubewrightLayer banner(Params& p) {
    const double bottom = p.number("bottom");
    const double top = p.number("top");
    const double halfWidth = p.number("halfWidth");
    const double notchTop = p.number("notchTop");
    const double stripe = p.number("stripeHalfWidth");
    const double stripeFrom = p.number("stripeFrom");
    const double stripeTo = p.number("stripeTo");
    return [=](const WallPaint& paint, double u, double v) -> std::optional<Rgba> {
        const ArtStyle& style = paint.style;
        double cu = u - 8;
        if (v > bottom && v < top && std::abs(cu) < halfWidth) {
            // The notch is an upturned V with its tip at notchTop, one unit wider on each side for
            // each unit down. With notchTop 14, v = 12 cuts away everything within 2 units of the
            // middle. Cut points fall through to the empty result, so the foot really is open.
            bool notch = v < notchTop && std::abs(cu) < (notchTop - v);
            if (!notch) {
                return std::abs(cu) < stripe && v > stripeFrom && v < stripeTo ? paint.step(style.gold, 0)
                                                                               : paint.step(style.red, 1);
            }
        }
        return std::nullopt;
    };
}

/// A barred cell window: a frame round upright bars, dark between them.
CubewrightLayer bars(Params& p) {
    const double bottom = p.number("bottom");
    const double top = p.number("top");
    const double frameBottom = p.number("frameBottom");
    const double frameTop = p.number("frameTop");
    const double halfWidth = p.number("halfWidth");
    const double pitch = p.number("pitch");
    const double bar = p.number("bar");
    const double lit = p.number("barLit");
    return [=](const WallPaint& paint, double u, double v) -> std::optional<Rgba> {
        const ArtStyle& style = paint.style;
        double cu = u - 8;
        if (v > bottom && v < top) {
            // The frame has no outer limit sideways: between bottom and top, everything beyond
            // halfWidth is metal.
            if (v < frameBottom || v > frameTop || std::abs(cu) > halfWidth) {
                return paint.step(style.metal, 1);
            }
            // Bars are spaced from u = 0, not from the middle, so a change of pitch also moves
            // them within the window. The first `barLit` units of each bar are bright and the rest
            // dark, which makes it look round; barLit has to be less than bar for the dark side to
            // show.
            if (wrap(u, pitch) < bar) {
                return paint.step(style.metal, wrap(u, pitch) < lit ? 0 : 2);
            }
            return style(style.hue.deep);
        }
        return std::nullopt;
    };
}

/// A carved panel: two columns of glyphs, each a little picture in a 5 x 7 cell.
std::optional<Rgba> glyphPanel(const WallPaint& paint, double cu, double v) {
    const ArtStyle& style = paint.style;
    if (!(v > 6 && v < 42 && std::abs(cu) < 6.5)) {
        return std::nullopt;
    }
    // A border one unit wide, which leaves 7 to 41 for the glyphs: 34 units, or five rows of 6.8.
    if (std::abs(cu) > 5.5 || v < 7 || v > 41) {
        return paint.step(style.gold, 1);
    }
    if (std::abs(cu) < 0.5) {
        return paint.line();
    }
    int column = cu < 0 ? 0 : 1;
    int row = int((v - 7) / 6.8);
    // gu and gv are measured from the middle of the cell. Each column spans 0.5 to 5.5 units from
    // the dividing line, hence the centre at 3; gv runs from -3.4 to 3.4.
    double gu = (cu < 0 ? cu + 3 : cu - 3);
    double gv = wrap(v - 7, 6.8) - 3.4;
    // The steps of 2 and 3 modulo 5 spread the glyphs out. From the bottom row up, the first
    // column shows 0, 2, 4, 1, 3 and the second 3, 0, 2, 4, 1, so each column has all five and
    // neighbours in a row always differ.
    int glyph = (row * 2 + column * 3) % 5;
    bool mark = false;
    if (glyph == 0) { // an eye
        // Scaling gv makes the ring an oval wider than it is tall. The mark joins that ring, a
        // pupil and a short stroke below it.
        double d = std::hypot(gu, gv * 1.6);
        mark = (d > 1.2 && d < 2.1) || d < 0.6 || (gv < -0.8 && std::abs(gu + 1) < 0.5);
    } else if (glyph == 1) { // a bird
        mark = std::hypot(gu - 0.4, gv - 0.6) < 1.4 || (std::abs(gv - 2.2) < 0.5 && std::abs(gu - 1.4) < 0.9) ||
               (std::abs(gu + 0.6) < 0.45 && gv < -0.4 && gv > -2.6);
    } else if (glyph == 2) { // water
        // The same sine wave drawn twice, 1.2 units above and below the middle.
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
    // The outline by height: shoulders 5 wide on each side, rounding to 3.25 at the top, and legs
    // tapering to 3.2 at the foot. The foot formula gives 4.64 at v = 10, close to the 4.6 above
    // it, so no step shows. The test for v > 36 must come before v > 25, which is also true there.
    double width = v > 36 ? 5 - (v - 36) * 0.25 : v < 10 ? 3.2 + (v - 2) * 0.18 : v > 25 ? 5 : 4.6;
    if (std::abs(cu) >= width) {
        return std::nullopt;
    }
    // Below v = 31 the face narrows into a chin: its half width is 2.4 down to 31, then 2.1 at v =
    // 30. The max keeps it from widening above 31.
    bool face = v > 29 && v < 38 && std::abs(cu) < 2.4 - std::max(0.0, 31 - v) * 0.3;
    bool eye = face && std::abs(v - 34.5) < 0.6 && std::abs(std::abs(cu) - 1.1) < 0.55;
    // Being everything above 27 that is not face, the headdress also fills the strip under the
    // chin.
    bool headdress = !face && v > 27;
    bool collar = v > 24 && v <= 27;
    bool arms = v > 19 && v <= 24 && std::abs(cu) > 0.6;
    bool column = v <= 19 && std::abs(cu) < 1.3;
    // The edge line is tested before the parts, so stripes, collar and arms all stop 0.8 units
    // short of the outline.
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
        // One slanted line, rising by 0.3 for each unit of cu, suggests the folded arms. It is
        // broken at the middle because `arms` leaves out the central strip, which gets plain gold
        // at the end.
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
    // A wide brim from 32 to 34.5 and a narrower crown above it. The brim starts just above the
    // head, which ends at 31.6, so the two do not overlap.
    bool hat = (v > 32 && v < 34.5 && std::abs(cu) < 4) || (v >= 34.5 && v < 37 && std::abs(cu) < 2);
    bool head = std::hypot(cu, v - 29) < 2.6;
    // The shoulders widen downwards without a limit of their own; by v = 16 the half width is 5.5,
    // but the frame test above has already cut it at 5.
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
    // The backdrop fills what is left inside the frame, so the portrait hides the wall behind it.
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
    const std::vector<RampRef> ramps = p.ramps("ramps");
    const double spineWidth = p.number("spine");
    const double topBand = p.number("topBand");
    return [=](const WallPaint& paint, double u, double v) -> std::optional<Rgba> {
        // Height above the foot of the current shelf, with the board taking the lowest part. Book
        // heights are measured from the same zero, so they include the board's thickness.
        double shelf = wrap(v, height);
        if (shelf < board) {
            return paint.step(paint.style.*boardRamp, shelf < lip ? 0 : 2);
        }
        // Each shelf slides its books by a further `shift`, so that their edges do not line up
        // from shelf to shelf.
        int book = int((u + std::floor(v / height) * shift) / width);
        // The noise is keyed by book and shelf number, not by the point, so all points of one book
        // agree on its height; the second seed makes its colour independent of that height.
        double tall = lowest + patternNoise(book, int(v / height), heightSeed) * extra;
        if (shelf < tall) {
            // The index is the noise scaled by the number of ramps and cut to a whole number: with
            // 4 ramps, 0.6 gives 2.4 and so index 2. This relies on a non-empty list and on noise
            // of at least 0 and below 1.
            const Ramp& ramp =
                paint.style.*ramps[std::size_t(patternNoise(book, int(v / height), colourSeed) * double(ramps.size()))];
            // This must use the same shift and width as the book number above, or the dark strip
            // would drift away from the place where one book ends and the next begins.
            bool spine = wrap(u + std::floor(v / height) * shift, width) < spineWidth;
            return spine ? paint.step(ramp, 2) : paint.step(ramp, shelf > tall - topBand ? 0 : 1);
        }
        // Space above the shorter books is drawn as shadow, so the shelves cover the wall
        // completely.
        return paint.line();
    };
}

/// A skeleton chained to the wall.
std::optional<Rgba> skeleton(const WallPaint& paint, double cu, double v) {
    const ArtStyle& style = paint.style;
    bool skull = std::hypot(cu, (v - 36) * 0.9) < 2.6;
    bool eye = skull && std::abs(v - 36.3) < 0.8 && std::abs(std::abs(cu) - 1) < 0.6;
    bool spine = std::abs(cu) < 0.6 && v > 18 && v < 33;
    // Four ribs, each 0.8 tall, start at v = 24, 26, 28 and 30. They are slightly narrower towards
    // the top, 2.9 against 3.2 units.
    bool ribs = v > 24 && v < 32 && wrap(v, 2) < 0.8 && std::abs(cu) < 3.2 - (v - 24) * 0.05;
    // The pelvis spans 15.8 to 18.2, overlapping the foot of the spine and the top of the legs so
    // that the bones join.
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

/// A hanging chain of `links` links from `top` down, one every `spacing`, each a ring between `inner` and
/// `outer` (every other link seen edge on).
CubewrightLayer chain(Params& p) {
    const int links = p.integer("links");
    const double top = p.number("top");
    const double spacing = p.number("spacing");
    const double inner = p.number("inner");
    const double outer = p.number("outer");
    return [=](const WallPaint& paint, double u, double v) -> std::optional<Rgba> {
        const ArtStyle& style = paint.style;
        double cu = u - 8;
        for (int link = 0; link < links; ++link) {
            double lv = top - link * spacing;
            // Odd links are squeezed sideways by 2.2 and stretched upwards by 1 / 0.8. With outer
            // 2.2, an even link reaches 2.2 each way, an odd one only 1 sideways but 2.75 up and
            // down.
            double d = std::hypot(link % 2 == 0 ? cu : cu * 2.2, (v - lv) * (link % 2 == 0 ? 1 : 0.8));
            if (d > inner && d < outer) {
                // The colour depends only on the side of the middle, so where links overlap it
                // makes no difference which is found first.
                return paint.step(style.metal, cu < 0 ? 0 : 1);
            }
        }
        return std::nullopt;
    };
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
        // The rivet height repeats with each plate, but the listed positions are compared with u
        // itself, so the list has to name every rivet across the wall. Both tests use the radius
        // separately, which makes the rivets square. An empty list leaves only the seams.
        if (std::abs(wrap(v, plate) - rivetHeight) < rivetRadius) {
            for (double at : rivets) {
                rivet = rivet || std::abs(u - at) < rivetRadius;
            }
        }
        return joint || rivet ? paint.line() : paint.base();
    };
}

/// A window onto the jungle's leaves, with a mullion down its middle.
CubewrightLayer leafyWindow(Params& p) {
    const double halfWidth = p.number("halfWidth");
    const double bottom = p.number("bottom");
    const double top = p.number("top");
    const double frame = p.number("frame");
    const double mullion = p.number("mullion");
    const int seed = p.integer("leafSeed");
    return [=](const WallPaint& paint, double u, double v) -> std::optional<Rgba> {
        const ArtStyle& style = paint.style;
        double cu = u - 8;
        if (!(std::abs(cu) < halfWidth && v > bottom && v < top)) {
            return std::nullopt;
        }
        // Frame and mullion share one test ahead of the leaves, so the foliage only fills the
        // panes.
        if (std::abs(cu) > halfWidth - frame || v < bottom + frame || v > top - frame || std::abs(cu) < mullion) {
            return paint.step(style.wood, 1);
        }
        // The factors set the leaf size: each cell is about 0.83 units wide and 1.25 tall, and all
        // points within it share one shade.
        double leaf = patternNoise(int(u * 1.2), int(v * 0.8), seed);
        return leaf < 0.35  ? paint.step(style.green, 0)
               : leaf < 0.8 ? paint.step(style.green, 1)
                            : paint.step(style.green, 2);
    };
}

/// An oval hide shield (`narrowing` its width) with a stripe across, a rim and a boss.
CubewrightLayer hideShield(Params& p) {
    const double centre = p.number("centre");
    const double narrowing = p.number("narrowing");
    const double radius = p.number("radius");
    const double rim = p.number("rimInside");
    const double stripe = p.number("stripeHalfHeight");
    const double boss = p.number("bossRadius");
    return [=](const WallPaint& paint, double u, double v) -> std::optional<Rgba> {
        const ArtStyle& style = paint.style;
        double cu = u - 8;
        // Scaling cu narrows the circle to an oval: with radius 9 and narrowing 1.5 it reaches 9
        // units up and down but 6 sideways.
        if (!(std::hypot(cu * narrowing, v - centre) < radius)) {
            return std::nullopt;
        }
        double d = std::hypot(cu * narrowing, v - centre);
        // rimInside is a distance from the centre, not a thickness, so the rim is what lies
        // between it and the radius. It takes the same wood colour as the stripe.
        bool onStripe = std::abs(v - centre) < stripe || (d > rim);
        bool onBoss = d < boss;
        return onBoss ? paint.step(style.gold, 0) : onStripe ? paint.step(style.wood, 2) : paint.step(style.red, 1);
    };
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
        // A knot darkens a whole cell, one plank wide and knotCellHeight tall. `knots` is the
        // threshold the noise must stay under, so a larger value gives more of them.
        bool knot = patternNoise(int(u / plank), int(v / knotCell), knotSeed) < knots;
        // The beam is tested first, so it runs unbroken across gaps and knots.
        return beam ? paint.step(paint.style.*beamRamp, 1) : gapHere || knot ? paint.line() : paint.base();
    };
}

/// A window onto space with a few stars, or (`glass`) onto lit glass with a glint.
CubewrightLayer porthole(Params& p) {
    const std::string view = p.text("view");
    // An unknown view is reported while the layer is being built, not in the middle of painting;
    // without this test a misspelt name would quietly give stars.
    if (view != "glass" && view != "stars") {
        p.fail("unknown view \"" + view + "\" (stars or glass)");
    }
    const bool glass = view == "glass";
    const double halfWidth = p.number("halfWidth");
    const double bottom = p.number("bottom");
    const double top = p.number("top");
    const double frame = p.number("frame");
    return [=](const WallPaint& paint, double u, double v) -> std::optional<Rgba> {
        const ArtStyle& style = paint.style;
        double cu = u - 8;
        if (!(std::abs(cu) < halfWidth && v > bottom && v < top)) {
            return std::nullopt;
        }
        if (std::abs(cu) > halfWidth - frame || v < bottom + frame || v > top - frame) {
            return paint.step(style.metal, 1);
        }
        if (glass) {
            // The glint is a slanted band that crosses the middle at v = 26 and moves half a unit
            // sideways for each unit of height: at v = 30 its centre is at cu = -2.
            bool glint = std::abs(cu + (v - 26) * 0.5) < 0.8;
            return glint ? paint.step(style.blue, 0) : paint.step(style.blue, 2);
        }
        // Stars are picked per half-unit cell, so each is a tiny square. The seed is fixed here,
        // so two star windows painted at the same u and v show the same sky.
        bool star = patternNoise(int(u * 2), int(v * 2), 67) < 0.05;
        return star ? paint.step(style.stone, 0) : style(style.metal.deep);
    };
}

/// A copper coil standing on the wall: rings of `ring` height every `pitch` round a metal core.
CubewrightLayer coil(Params& p) {
    const double halfWidth = p.number("halfWidth");
    const double bottom = p.number("bottom");
    const double top = p.number("top");
    const double pitch = p.number("pitch");
    const double ring = p.number("ring");
    return [=](const WallPaint& paint, double u, double v) -> std::optional<Rgba> {
        const ArtStyle& style = paint.style;
        double cu = u - 8;
        if (!(std::abs(cu) < halfWidth && v > bottom && v < top)) {
            return std::nullopt;
        }
        // Rings are counted from v = 0, not from `bottom`, so moving the coil's ends changes where
        // the first and last rings are cut but not where the rings lie.
        bool onRing = wrap(v, pitch) < ring;
        return onRing ? paint.step(style.gold, cu < 0 ? 0 : 1) : paint.step(style.metal, 2);
    };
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
        // The lamp's height repeats with each row of panels while its sideways place is fixed at u
        // = 8, so there is one lamp to a row whatever the panel width.
        bool lamp = std::abs(wrap(v, height) - lampAt) < lampHalf && std::abs(u - 8) < lampHalf;
        // The lamp comes first, so a seam running through the same place does not cut it.
        return lamp ? paint.step(paint.style.*lampRamp, 0) : joint ? paint.line() : paint.base();
    };
}

} // namespace

void addCubewrightWallLayers(CubewrightLayerKinds& kinds) {
    // Builders that read Params are listed directly. The motifs with fixed shapes are plain paint
    // functions and need a wrapper to become builders: the centred one for those that take their
    // distance from the middle, the plain one for mummyCase, which takes u and subtracts 8 itself.
    // Swapping the wrappers would shift the motif sideways.
    kinds.insert({
        {"coping", coping},
        {"skirting", skirting},
        {"coursedStone", coursedStone},
        {"plain", plain},
        {"heaterShield", heaterShield},
        {"armourStand", centredCubewright<armourStand>},
        {"banner", banner},
        {"bars", bars},
        {"glyphPanel", centredCubewright<glyphPanel>},
        {"mummyCase", plainCubewright<mummyCase>},
        {"cowboyPortrait", centredCubewright<cowboyPortrait>},
        {"bookShelves", bookShelves},
        {"skeleton", centredCubewright<skeleton>},
        {"chain", chain},
        {"rivetedPlates", rivetedPlates},
        {"leafyWindow", leafyWindow},
        {"hideShield", hideShield},
        {"planks", planks},
        {"porthole", porthole},
        {"coil", coil},
        {"panels", panels},
    });
}

} // namespace tw::art
