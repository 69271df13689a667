// Floor tiles of every planet: 32 x 16 diamonds whose patterns repeat within one block, so tiles join seamlessly.
// Cubewright's patterns are here, their sizes read from floors/cubewright.json; Quince draws its own
// (art_floors_quince.cpp).
#include "art_tables.h"
#include "iso_render.h"
#include "planet_names.h"
#include "room_tiles.h"

#include <cmath>
#include <numbers>

namespace tw::art {

namespace {

// Reads floor settings from JSON and paints floor tiles from them, pixel by pixel. Each pattern
// function reads its sizes once and returns a lambda that maps a point of the 16 by 16 floor block
// to a detail number from 0 to 3; floorArt turns pixels into such points and the numbers into
// colours. The lambdas return at the first feature that matches, so the order of their tests
// decides what covers what. Both x and y are smallest at the tile's bottom corner. Periods have to
// fit a whole number of times into 16, or the pattern breaks at the tile's edge.
bool line(double value, double period, double width) {
    return wrap(value, period) < width;
}

/// Dressed flagstones in staggered courses, one stone of each four of a darker stone.
FloorDetail flagstones(Params& p) {
    const double course = p.number("course");
    const double joint = p.number("joint");
    const double stagger = p.number("stagger");
    const int darkStone = p.integer("darkStone");
    return [=](double x, double y) {
        double ox = wrap(y, 16) < course ? 0 : stagger;
        if (line(y, course, joint) || line(x + ox, course, joint)) {
            return 1;
        }
        // Numbers the stones by column plus twice the row. With a course of 8 and a stagger of 4,
        // the point (13, 10) is in the second row, so x becomes 17 and wraps to 1: column 0, row
        // 1, stone 2.
        int stone = int(wrap(x + ox, 16) / course) + 2 * int(wrap(y, 16) / course);
        return stone == darkStone ? 3 : 0;
    };
}

/// Big cold slabs with a drain grate and a crack across.
FloorDetail slabs(Params& p) {
    const double joint = p.number("joint");
    const double grate = p.number("grateCentre");
    const double grateHalf = p.number("grateHalfWidth");
    const double frame = p.number("grateFrameInside");
    const double barPitch = p.number("barPitch");
    const double barWidth = p.number("barWidth");
    const double crackStart = p.number("crackStart");
    const double crackSlope = p.number("crackSlope");
    const double crackWave = p.number("crackWave");
    const double crackWaviness = p.number("crackWaviness");
    const double crackWidth = p.number("crackWidth");
    const double crackFrom = p.number("crackFrom");
    const double crackTo = p.number("crackTo");
    return [=](double x, double y) {
        if (line(x, 16, joint) || line(y, 16, joint)) {
            return 1;
        }
        bool inGrate = std::abs(x - grate) < grateHalf && std::abs(y - grate) < grateHalf;
        if (inGrate) {
            // Between grateFrameInside and grateHalfWidth lies the solid frame. Inside it the bars
            // depend on x alone, so they run along y, and the gaps between them get the deeper
            // detail 2.
            return std::abs(x - grate) > frame || std::abs(y - grate) > frame || line(x, barPitch, barWidth) ? 1 : 2;
        }
        // The crack is a sloping line with a sine added, and its width is measured along y only.
        // It does not wrap, so crackFrom and crackTo have to end it within the block.
        return std::abs(y - crackStart - x * crackSlope - std::sin(x * crackWave) * crackWaviness) < crackWidth &&
                       x > crackFrom && x < crackTo
                   ? 1
                   : 0;
    };
}

/// Wind-combed sand: long ripples across the floor, each with a soft shoulder on every other row.
FloorDetail ripples(Params& p) {
    const double sway = p.number("sway");
    const double count = p.number("ripplesPerBlock");
    const double crest = p.number("crest");
    const double shoulder = p.number("shoulder");
    const double tau = 2 * std::numbers::pi;
    return [=](double x, double y) {
        // The sway makes one full wave in 16 units of y, so a ripple leaves the block where it
        // enters the next. A count of 4 makes each ripple 4 units wide; a fractional count would
        // leave a cut one at the edge.
        double ripple = wrap(x + std::sin(y * tau / 16) * sway, 16.0 / count);
        return ripple < crest ? 1 : ripple < shoulder && int(y) % 2 == 0 ? 3 : 0;
    };
}

/// Basket-weave parquet: pairs of planks turning a quarter in each square.
FloorDetail basketWeave(Params& p) {
    const double square = p.number("square");
    const double joint = p.number("joint");
    const double plank = p.number("plank");
    const double seam = p.number("seam");
    return [=](double x, double y) {
        // Squares alternate like a chessboard, and swapping the two axes turns the planks. The
        // number of squares across a block has to be even, or two squares of the same direction
        // would meet at the tile's edge.
        bool across = (int(x / square) + int(y / square)) % 2 == 0;
        double along = across ? x : y;
        double run = across ? y : x;
        if (line(along, square, joint) || line(run, square, joint)) {
            return 2;
        }
        return line(run, plank, seam) ? 1 : 0;
    };
}

/// Iron deck plates with bolted corners and a raised tread.
FloorDetail deckPlates(Params& p) {
    const double plate = p.number("plate");
    const double joint = p.number("joint");
    const double boltNear = p.number("boltNear");
    const double boltFar = p.number("boltFar");
    const double boltRadius = p.number("boltRadius");
    const double tread = p.number("treadCell");
    const double treadWidth = p.number("treadWidth");
    const double treadFrom = p.number("treadFrom");
    const double treadTo = p.number("treadTo");
    return [=](double x, double y) {
        if (line(x, plate, joint) || line(y, plate, joint)) {
            return 2;
        }
        double cx = wrap(x, plate);
        double cy = wrap(y, plate);
        // The two bolts lie on the diagonal where cx equals cy, one near each end of it.
        if (std::hypot(cx - boltNear, cy - boltNear) < boltRadius ||
            std::hypot(cx - boltFar, cy - boltFar) < boltRadius) {
            return 3;
        }
        // Even cells carry one diagonal and odd cells the other, which gives the tread its zigzag.
        // With a treadCell of 4, the point (1, 1) lies on the first kind, and (5, 3) on the
        // second, as it wraps to 1 and 3, which add up to 4.
        bool raised = (int(cx / tread) + int(cy / tread)) % 2 == 0
                          ? std::abs(wrap(cx, tread) - wrap(cy, tread)) < treadWidth
                          : std::abs(wrap(cx, tread) + wrap(cy, tread) - tread) < treadWidth;
        return raised && cx > treadFrom && cx < treadTo && cy > treadFrom && cy < treadTo ? 1 : 0;
    };
}

/// Lodge boards with staggered butt joints and the odd knot.
FloorDetail boards(Params& p) {
    const double width = p.number("boardWidth");
    const double gap = p.number("gap");
    const double stagger = p.number("stagger");
    const double length = p.number("boardLength");
    const double butt = p.number("buttJoint");
    const double knotAlong = p.number("knotAlong");
    const double knotAcross = p.number("knotAcross");
    const double knotRadius = p.number("knotRadius");
    return [=](double x, double y) {
        // Every second board is shifted. The butt joint and the knot both use the shifted x, so
        // the knot keeps its place on its board whatever the stagger.
        double shift = wrap(y, width * 2) < width ? 0 : stagger;
        if (line(y, width, gap)) {
            return 1;
        }
        if (line(x + shift, length, butt)) {
            return 2;
        }
        return std::hypot(wrap(x + shift, length) - knotAlong, wrap(y, width) - knotAcross) < knotRadius ? 1 : 0;
    };
}

/// Riveted panels round a square hatch.
FloorDetail panels(Params& p) {
    const double panel = p.number("panel");
    const double seam = p.number("seam");
    const double rivet = p.number("rivet");
    const double rivetHalf = p.number("rivetHalfWidth");
    const double hatch = p.number("hatchCentre");
    const double hatchHalf = p.number("hatchHalfWidth");
    const double hatchInside = p.number("hatchInside");
    return [=](double x, double y) {
        double cx = wrap(x, panel);
        double cy = wrap(y, panel);
        if (line(x, panel, seam) || line(y, panel, seam)) {
            return 1;
        }
        if (std::abs(cx - rivet) < rivetHalf && std::abs(cy - rivet) < rivetHalf) {
            return 2;
        }
        // The hatch is measured from x and y, not from cx and cy, so it comes once per block while
        // rivets come once per panel. The seams are tested first and therefore run across it.
        bool inHatch = std::abs(x - hatch) < hatchHalf && std::abs(y - hatch) < hatchHalf;
        return inHatch && (std::abs(x - hatch) > hatchInside || std::abs(y - hatch) > hatchInside) ? 1 : 0;
    };
}

/// Round cobbles set in staggered rows, shaded on their near sides.
FloorDetail cobbles(Params& p) {
    const double cobble = p.number("cobble");
    const double stagger = p.number("stagger");
    const double joint = p.number("jointBeyond");
    const double shade = p.number("shadeBeyond");
    const double shadeSide = p.number("shadeSide");
    const double half = cobble / 2;
    return [=](double x, double y) {
        double ox = wrap(y, 16) < cobble ? 0 : stagger;
        double cx = wrap(x + ox, cobble) - half;
        double cy = wrap(y, cobble) - half;
        // This is a squared distance, so jointBeyond and shadeBeyond are squared radii: a stone of
        // radius 3.5 needs a jointBeyond of 12.25. A low cx + cy is the side towards the bottom of
        // the tile.
        double d = cx * cx + cy * cy;
        return d > joint ? 1 : (d > shade && cx + cy < shadeSide) ? 3 : 0;
    };
}

} // namespace

FloorDetail cubewrightFloorPattern(Params& params) {
    static const std::map<std::string, FloorDetail (*)(Params&)> patterns = {
        {"flagstones", flagstones}, {"slabs", slabs},   {"ripples", ripples}, {"basketWeave", basketWeave},
        {"deckPlates", deckPlates}, {"boards", boards}, {"panels", panels},   {"cobbles", cobbles},
    };
    std::string name = params.text("pattern");
    auto found = patterns.find(name);
    if (found == patterns.end()) {
        // This call must not return, as the lookup result is used straight after it.
        params.fail("unknown floor pattern \"" + name + "\"");
    }
    return found->second(params);
}

FloorTable readFloorTable(const Json& file, const std::string& name, bool soft) {
    Params top(file, name);
    top.text("description");
    FloorTable table;
    const Json& planets = top.raw("planets");
    // Names are checked both ways: a planet without an entry fails here, and an entry for an
    // unknown planet fails in the next loop.
    for (std::string_view planet : planetNames) {
        if (!planets.contains(planet)) {
            top.fail("no floor for planet " + std::string(planet));
        }
    }
    for (const auto& [planet, entry] : planets.items()) {
        if (!isPlanetName(planet)) {
            top.fail("unknown planet \"" + planet + "\"");
        }
        // These params last for one turn of the loop, while the patterns stored in the table live
        // on. A pattern must therefore read its values while it is being built and keep copies,
        // never a reference to params.
        Params params(entry, name + ": " + planet);
        if (soft) {
            table.soft[planet] = quinceFloorPattern(params);
        } else {
            table.details[planet] = cubewrightFloorPattern(params);
        }
        params.finish();
    }
    top.finish();
    return table;
}

DeadlyFloor readDeadlyFloor(const Json& file, const std::string& name) {
    Params p(file, name);
    p.text("description");
    // The values are matched to the fields by position. Most of them are plain numbers, so two in
    // the wrong order would still compile.
    DeadlyFloor deadly{p.ramp("ramp"),         p.integer("seed"),     p.number("blotch"),
                       p.number("flickerX"),   p.number("flickerY"),  p.number("deepBelow"),
                       p.number("lightAbove"), p.number("darkBelow"), p.number("darkBelowDimmed")};
    p.finish();
    return deadly;
}

Art floorArt(const std::string& planet, bool dark, const ArtStyle& style) {
    const FloorTable& floors = style.tables->floors;
    Art art{Canvas(32, 16), CellKind::floor, std::nullopt, Canvas(32, 16)};
    for (int py = 0; py < 16; ++py) {
        for (int px = 0; px < 32; ++px) {
            double sx = px + 0.5 - 16;
            double sy = py + 0.5 - 16;
            // Undoes the isometric projection, taking the pixel's centre. Pixel (16, 15) has sx
            // 0.5 and sy -0.5, which gives x 0.25 and y 0.75, close to the bottom corner. Pixels
            // outside the diamond wrap round to the pattern of the adjoining tiles, so the whole
            // 32 by 16 rectangle is filled.
            double x = wrap((-2 * sy - sx) / 2, 16);
            double y = wrap((-2 * sy + sx) / 2, 16);
            Rgba colour;
            if (planet == "deadly") {
                const DeadlyFloor& f = floors.deadly;
                // The setting holds a pointer to a member of ArtStyle, so each style supplies its
                // own version of the ramp.
                const Ramp& ramp = style.*f.ramp;
                double n = patternNoise(int(x / f.blotch), int(y / f.blotch), f.seed);
                // The sum stays between -2 and 2, so a lightAbove of 2 or more would turn the
                // light flecks off.
                double flicker = std::sin(x * f.flickerX) + std::cos(y * f.flickerY);
                // Deep blotches win over flecks, and flecks over dark blotches. Dimming swaps only
                // the last threshold, so the deep and light pixels are the same in both versions.
                colour = style(n < f.deepBelow                                ? ramp.deep
                               : flicker > f.lightAbove                       ? ramp.light
                               : n < (dark ? f.darkBelowDimmed : f.darkBelow) ? ramp.dark
                                                                              : ramp.mid);
            } else if (style.rounded) {
                // Soft patterns return a finished colour instead of a detail number, so the
                // dimming and the dither have to be handed to them.
                colour = floors.soft.at(planet)(SoftPaint{style, dark ? 1 : 0, (px + py) % 2 == 0}, x, y);
            } else {
                int detail = floors.details.at(planet)(x, y);
                // Dimmed-room art: the same pattern in half shadow, by a regular dither.
                bool dim = dark && (px + py) % 2 == 0;
                // Dimming changes only the plain ground, detail 0; joints and other details keep
                // their colours. Detail 3 is a checker of dark and light in either case.
                colour = style(detail == 1   ? style.hue.dark
                               : detail == 2 ? style.hue.deep
                               : detail == 3 ? ((px + py) % 2 == 0 ? style.hue.dark : style.hue.light)
                               : dim         ? style.hue.dark
                                             : style.hue.light);
            }
            art.image.set(px, py, colour);
            art.topMask.set(px, py, Rgba{255, 255, 255, 255});
        }
    }
    return art;
}

} // namespace tw::art
