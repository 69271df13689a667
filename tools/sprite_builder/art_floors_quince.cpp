// Quince's floor patterns: each planet's floor in soft, rounded tiles, repeating within one block so that
// tiles join seamlessly, diagonal neighbours included. Their sizes are read from floors/quince.json.
#include "floor_table.h"
#include "iso_render.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace tw::art {

namespace {

// Holds the rounded floor patterns, looked up by the name under "pattern". Each function reads its
// sizes from Params and returns a lambda that holds copies of them and gives the finished colour
// for a point of the 16 by 16 block. The lambdas ask SoftPaint for a numbered tone, so they need
// not know about style or dimming. Features measured from plain x and y, such as a drain, puddle
// or light, come once per block and have to fit inside it, while those measured through wrap
// repeat.
std::pair<double, double> pointParam(Params& p, const std::string& key) {
    auto values = p.numbers(key, 2);
    return {values[0], values[1]};
}

/// A square of `size` with rounded corners and a soft bevel on its far edges; (bx, by) within it.
Rgba roundedTile(const SoftPaint& paint, double bx, double by, double size, double radius) {
    // Clamping finds the nearest point of an inner square, so the distance counts only near the
    // edges and is round only at the corners. With size 8 and radius 2, the point (7.5, 7.5) is
    // 2.12 from (6, 6) and falls in the gap, while (7.5, 4) is 1.5 away and stays on the tile. The
    // radius may be at most half the size, as clamp needs its bounds in order.
    double cx = std::clamp(bx, radius, size - radius);
    double cy = std::clamp(by, radius, size - radius);
    // Only the two low edges get a straight gap; the high edges meet the gap of the next tile.
    if (bx < 0.8 || by < 0.8 || std::hypot(bx - cx, by - cy) > radius) {
        return paint.hue(2);
    }
    return paint.hue(bx < 1.8 || by < 1.8 ? 1 : 0);
}

/// Octagonal flags with small dark squares set between their cut corners.
SoftFloor octagons(Params& p) {
    const double tile = p.number("tile");
    const double half = tile / 2;
    const double gapDeep = p.number("gapDeepBeyond");
    const double gap = p.number("gapBeyond");
    const double cut = p.number("cutBeyond");
    const double edge = p.number("edgeBeyond");
    const double bevelCut = p.number("bevelCutBeyond");
    const double bevelEdge = p.number("bevelEdgeBeyond");
    return [=](const SoftPaint& paint, double x, double y) {
        double dx = std::abs(wrap(x, tile) - half);
        double dy = std::abs(wrap(y, tile) - half);
        // The sum of the two distances is constant along a slanting line, which is what cuts the
        // corners. The limits have to fall from gapDeepBeyond through gapBeyond and cutBeyond to
        // bevelCutBeyond, since a limit above the one tested before it would never show.
        double corner = dx + dy;
        if (corner > gap) {
            return paint.hue(corner > gapDeep ? 3 : 2);
        }
        if (corner > cut || dx > edge || dy > edge) {
            return paint.hue(2);
        }
        return paint.hue(corner > bevelCut || dx > bevelEdge || dy > bevelEdge ? 1 : 0);
    };
}

/// Worn cell bricks laid in running bond, and a round drain in each block.
SoftFloor bricksAndDrain(Params& p) {
    const auto [drainX, drainY] = pointParam(p, "drain");
    const double drainRadius = p.number("drainRadius");
    const double grateRadius = p.number("grateRadius");
    const double slots = p.number("slots");
    const double length = p.number("brickLength");
    const double width = p.number("brickWidth");
    const double stagger = p.number("stagger");
    const double joint = p.number("joint");
    const double bevel = p.number("bevel");
    const double farBevel = p.number("farBevel");
    return [=](const SoftPaint& paint, double x, double y) {
        double drain = std::hypot(x - drainX, y - drainY);
        if (drain < drainRadius) {
            // The angle runs from -pi to pi, so the scaled value runs from -slots to slots, and
            // each stretch of 2 holds one hole and one bar. Six slots give a range of 12 and so
            // six holes. A fractional count would leave a misfit where the angle jumps from pi to
            // -pi.
            bool hole =
                drain < grateRadius && wrap(std::atan2(y - drainY, x - drainX) * slots / std::numbers::pi, 2) < 1;
            return paint.hue(drain > grateRadius ? 2 : hole ? 4 : 3);
        }
        double course = std::floor(y / width);
        // Odd courses are shifted. The block needs an even number of courses, or two with the same
        // shift would meet at its edge.
        double bx = wrap(x + (int(course) % 2) * stagger, length);
        double by = wrap(y, width);
        if (bx < joint || by < joint) {
            return paint.hue(2);
        }
        return paint.hue(bx < bevel || by < bevel || bx > farBevel ? 1 : 0);
    };
}

/// Sand heaped in small crescent dunes, with a pebble or two.
SoftFloor dunes(Params& p) {
    const auto pebbles = p.rows("pebbles", 3);
    const double glint = p.number("pebbleGlint");
    const double dune = p.number("dune");
    const double stagger = p.number("stagger");
    const double half = dune / 2;
    const double centreBelow = p.number("centreBelow");
    const double radius = p.number("radius");
    const double crest = p.number("crest");
    const double slope = p.number("slope");
    const double foot = p.number("foot");
    return [=](const SoftPaint& paint, double x, double y) {
        for (const auto& pebble : pebbles) {
            const double px = pebble[0];
            const double py = pebble[1];
            const double r = pebble[2];
            double d = std::hypot(x - px, y - py);
            if (d < r) {
                // The glint is a distance in floor units shared by all pebbles, not a share of
                // each radius, and it shows only on the low-x half.
                return paint.hue(d < glint && x < px ? 0 : 2);
            }
        }
        double cx = wrap(x + (wrap(y, 16) < dune ? 0 : stagger), dune) - half;
        double cy = wrap(y, dune);
        // The dune is part of a circle whose centre lies centreBelow under the low edge of its
        // cell. With a dune of 8, a centreBelow of 2 and a radius of 6, the crest is at cy 4 in
        // the middle and falls to about 2.5 at the sides. The foot then cuts off the lower ends,
        // which leaves a crescent.
        double arc = std::hypot(cx, cy + centreBelow) - radius;
        if (std::abs(arc) < crest && cy > foot) {
            return paint.hue(2);
        }
        if (arc < 0 && arc > -slope && cy > foot) {
            return paint.hue(1);
        }
        return paint.hue(0);
    };
}

/// Long boards with rounded, staggered ends and a wavy grain; a dark puddle lies on one of them.
SoftFloor boardsAndPuddle(Params& p) {
    const auto [puddleX, puddleY] = pointParam(p, "puddle");
    const auto [radiusX, radiusY] = pointParam(p, "puddleRadii");
    const double rim = p.number("puddleRim");
    const double glint = p.number("puddleGlint");
    const double width = p.number("boardWidth");
    const double half = width / 2;
    const double stagger = p.number("stagger");
    const double length = p.number("boardLength");
    const double joint = p.number("joint");
    const double grain = p.number("grainWave");
    const double grainPeriod = p.number("grainPeriod");
    const double grainWidth = p.number("grainWidth");
    const double bevel = p.number("bevel");
    return [=](const SoftPaint& paint, double x, double y) {
        // Dividing by the radii makes e exactly 1 on the puddle's edge, so rim and glint are
        // fractions of its size. With a radiusX of 4, a point 3 away along x has an e of 0.75.
        double e = std::hypot((x - puddleX) / radiusX, (y - puddleY) / radiusY);
        if (e < 1) {
            return paint.hue(e > rim ? 2 : e < glint && x < puddleX ? 1 : 3);
        }
        int board = int(std::floor(x / width));
        double along = wrap(y + (board % 2) * stagger, length);
        double across = wrap(x, width);
        if (across < joint || along < joint) {
            return paint.hue(2);
        }
        // Distance from a sine curve that swings by up to grain on either side of the board's
        // middle, one wave per grainPeriod. It starts anew on each board, and the joint at the
        // board's end hides the break.
        double lineAt = std::abs(across - half - grain * std::sin(along * 2 * std::numbers::pi / grainPeriod));
        return paint.hue(lineAt < grainWidth ? 1 : across < bevel || along < bevel ? 1 : 0);
    };
}

/// Perforated steel plates: a grid of round holes, each with a lit lip on its near side.
SoftFloor perforated(Params& p) {
    const double border = p.number("border");
    const double pitch = p.number("pitch");
    const double half = pitch / 2;
    const double hole = p.number("holeRadius");
    const double lip = p.number("lipRadius");
    const double bevel = p.number("bevel");
    return [=](const SoftPaint& paint, double x, double y) {
        // Border and bevel are measured from the block, so each block is one plate, closed on its
        // high sides by the borders of the next blocks. The bevel limit has to be larger than the
        // border to show at all.
        if (x < border || y < border) {
            return paint.hue(3);
        }
        double hx = wrap(x, pitch) - half;
        double hy = wrap(y, pitch) - half;
        double d = std::hypot(hx, hy);
        if (d < hole) {
            return paint.hue(4);
        }
        // The hole has already returned, so this is only the ring around it, split into two tones
        // along a diagonal through its centre.
        if (d < lip) {
            return paint.hue(hx + hy > 0 ? 1 : 2);
        }
        return paint.hue(x < bevel || y < bevel ? 1 : 0);
    };
}

/// A woven grass mat: strands passing over and under in a checker.
SoftFloor wovenMat(Params& p) {
    const double strand = p.number("strand");
    const double gap = p.number("gap");
    const double crossing = p.number("crossing");
    const double nearEdge = p.number("nearEdge");
    const double farEdge = p.number("farEdge");
    return [=](const SoftPaint& paint, double x, double y) {
        // In every second cell the strand runs the other way, and across and along swap with it.
        // With strands of 4, the point (5, 2) is in an odd cell, so its strand runs along y, with
        // across 1 and along 2.
        bool alongX = (int(x / strand) + int(y / strand)) % 2 == 0;
        double across = alongX ? wrap(y, strand) : wrap(x, strand);
        double along = alongX ? wrap(x, strand) : wrap(y, strand);
        if (across < gap) {
            return paint.hue(3);
        }
        // The start of each strand is darkened, where it comes out from under the strand before
        // it.
        if (along < crossing) {
            return paint.hue(2);
        }
        return paint.hue(across < nearEdge || across > farEdge ? 1 : 0);
    };
}

/// Rounded deck pads with a round light set in one of each four.
SoftFloor deckPads(Params& p) {
    const auto [lightX, lightY] = pointParam(p, "light");
    const double socket = p.number("socketRadius");
    const double lens = p.number("lensRadius");
    const double glint = p.number("glintRadius");
    const RampRef lightRamp = p.ramp("lightRamp");
    const double pad = p.number("pad");
    const double corner = p.number("corner");
    return [=](const SoftPaint& paint, double x, double y) {
        double light = std::hypot(x - lightX, y - lightY);
        if (light < socket) {
            // The lens takes its tones from a ramp named in the settings, not from the floor's own
            // hue, so it can differ in colour from the pads.
            return light < lens ? paint.tone(paint.style.*lightRamp, light < glint ? 0 : 1) : paint.hue(3);
        }
        return roundedTile(paint, wrap(x, pad), wrap(y, pad), pad, corner);
    };
}

/// A harlequin pavement of diamonds in two tones, a round stud where four diamonds meet.
SoftFloor harlequin(Params& p) {
    const double diamond = p.number("diamond");
    const double half = diamond / 2;
    const double stud = p.number("studRadius");
    const double glint = p.number("studGlint");
    const double inside = p.number("inside");
    return [=](const SoftPaint& paint, double x, double y) {
        double a = x + y;
        double b = x - y;
        double sx = wrap(a, diamond) - half;
        double sy = wrap(b, diamond) - half;
        // Studs sit where x and y are both multiples of the diamond size, where x + y and x - y
        // are multiples too and four diamonds meet. Adding half before wrapping keeps a stud whole
        // across the fold: with a diamond of 8, an x of 7.5 becomes -0.5, just beside the stud's
        // centre.
        if (std::hypot(wrap(x + half, diamond) - half, wrap(y + half, diamond) - half) < stud) {
            return paint.hue(std::hypot(wrap(x + half, diamond) - half, wrap(y + half, diamond) - half) < glint ? 0
                                                                                                                : 2);
        }
        if (std::abs(sx) > inside || std::abs(sy) > inside) {
            return paint.hue(2);
        }
        // Since x - y can be negative, floor is needed: with a diamond of 8, a b of -3 belongs to
        // cell -1, but a plain cast would give 0 and merge two cells. The test is for non-zero
        // because an odd negative sum leaves -1.
        bool second = (int(std::floor(a / diamond)) + int(std::floor(b / diamond))) % 2 != 0;
        return paint.hue(second ? 1 : 0);
    };
}

} // namespace

SoftFloor quinceFloorPattern(Params& params) {
    static const std::map<std::string, SoftFloor (*)(Params&)> patterns = {
        {"octagons", octagons},     {"bricksAndDrain", bricksAndDrain},
        {"dunes", dunes},           {"boardsAndPuddle", boardsAndPuddle},
        {"perforated", perforated}, {"wovenMat", wovenMat},
        {"deckPads", deckPads},     {"harlequin", harlequin},
    };
    std::string name = params.text("pattern");
    auto found = patterns.find(name);
    if (found == patterns.end()) {
        // As the result is used right after this, fail has to leave the function by throwing or
        // ending the program.
        params.fail("unknown floor pattern \"" + name + "\"");
    }
    return found->second(params);
}

} // namespace tw::art
