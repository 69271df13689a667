// Wall tiles of every planet and wall name: 16 x 56, 48 units of wall drawn over an 8-pixel slope. Cubewright's
// patterns are here; Quince draws its own (quince_walls.h).
#include "iso_render.h"
#include "quince_walls.h"
#include "room_tiles.h"
#include "wall_paint.h"

#include <algorithm>
#include <cmath>

namespace tw::art {

namespace {

// Odd courses slide sideways by half a joint, so upright joints do not run through from one course
// to the next. With course 6 and joint 8, row 0 has its joints at u 0 to 1 and 8 to 9, while row 1
// (v 6 to 12) has them at u 4 to 5 and 12 to 13.
std::optional<Rgba> coursedStone(const WallPaint& paint, double u, double v, double course, double joint) {
    double row = std::floor(v / course);
    double offset = int(row) % 2 == 0 ? 0 : joint / 2;
    if (wrap(v, course) < 1 || wrap(u + offset, joint) < 1) {
        return paint.line();
    }
    return paint.base();
}

// Picks the colour of one wall point, with u running 0 to 16 across and v rising from the floor to
// 48. The first test that matches returns, so the order of tests is the order of layers: coping,
// crease and skirting hide whatever a planet draws there, and points that a picture leaves free
// fall through to its planet's background. A new picture must stand above that background and keep
// between v 2.5 and 44 to be seen whole.
std::optional<Rgba> wallPixel(const std::string& planet, const std::string& name, const WallPaint& paint, double u,
                              double v) {
    const ArtStyle& style = paint.style;
    // Market returns before the shared bands, so it gets none of the coping, crease or skirting
    // below.
    if (planet == "market") {
        return cubewrightMarketWall(name, paint, u, v);
    }
    if (v > 45) {
        return v > 47 ? paint.step(style.stone, 0) : paint.step(style.stone, 1);
    }
    if (v > 44) {
        // A shadowed crease under the coping.
        return paint.line();
    }
    // Distance from the wall's middle, -8 to 8, so that abs(cu) draws both halves of a symmetrical
    // picture.
    double cu = u - 8;
    // Inkdeep is excepted because its lowest bookshelf board begins at v 0 and would be hidden.
    if (v < 2.5 && planet != "inkdeep") {
        // A skirting course where the wall meets the floor, so that walls stand on it rather than float.
        return v < 1 ? paint.line() : paint.step(style.hue, 1);
    }
    if (planet == "grimhold") {
        if (name == "shield" && std::abs(cu) < 5.5 && v > 16 && v < 38) {
            // A heater shield: flat top, curved sides meeting in a point, a gold rim round a quartered field.
            double half = v > 27 ? 5.0 : 5.0 * std::sqrt(std::max(0.0, (v - 16) / 11));
            // The half-width follows a square root up from the point: 0 at v 16, 2.5 at v 18.75
            // and 5 at v 27, where it meets the straight sides without a step. Points outside it
            // fall through to the stonework.
            if (std::abs(cu) < half) {
                bool rim = std::abs(cu) > half - 1 || v > 36.8;
                // Equal signs give red, so the upper left and lower right quarters are red and the
                // other two blue.
                bool quarter = (cu < 0) == (v > 28);
                bool boss = std::hypot(cu, v - 28) < 1.3;
                return rim    ? paint.step(style.gold, 1)
                       : boss ? paint.step(style.gold, 0)
                              : paint.step(quarter ? style.red : style.blue, 1);
            }
        }
        if (name == "armour") {
            bool helmet = std::hypot(cu, (v - 36) * 1.2) < 3.2;
            bool visor = helmet && std::abs(v - 36) < 0.7 && std::abs(cu) < 2.4;
            // The torso tapers downwards, from a half-width of 4 at v 30 to about 3 at v 17. The
            // helmet ends near v 33.3 and the torso at v 32, so a strip of stone shows between
            // them as the neck.
            bool body = std::abs(cu) < 4 - (30 - v) * 0.08 && v > 16 && v < 32;
            bool legs = v > 4 && v <= 16 && std::abs(std::abs(cu) - 1.8) < 1.2;
            if (visor) {
                return paint.step(style.metal, 3);
            }
            if (helmet || body || legs) {
                bool shine = cu < -1 && cu > -2.5;
                return paint.step(style.metal, shine ? 0 : 1);
            }
        }
        if (name == "plain" && v > 22 && v < 42 && std::abs(cu) < 3) {
            // A hanging banner with a notched foot.
            bool notch = v < 25 && std::abs(cu) < (25 - v);
            // The notch widens downwards, from nothing at v 25 to a half-width of 2 at v 23, and
            // its points drop through to the stonework behind the banner.
            if (!notch) {
                return std::abs(cu) < 1 && v > 27 && v < 38 ? paint.step(style.gold, 0) : paint.step(style.red, 1);
            }
        }
        return coursedStone(paint, u, v, 6, 8);
    }
    if (planet == "jail") {
        if (name == "bars" && v > 8 && v < 40) {
            // The frame is tested before the bars and covers u below 2 and above 14. Of the bars
            // that start at u 0, 4, 8 and 12, the first is therefore hidden and three show.
            if (v < 9.5 || v > 38.5 || std::abs(cu) > 6) {
                return paint.step(style.metal, 1);
            }
            if (wrap(u, 4) < 1.4) {
                return paint.step(style.metal, wrap(u, 4) < 0.7 ? 0 : 2);
            }
            // A direct palette lookup, unlike paint.step, takes no account of the wall's shaded or
            // dark state.
            return style(style.hue.deep);
        }
        return coursedStone(paint, u, v, 12, 16);
    }
    if (planet == "sandmere") {
        if (name == "hieroglyphics" && v > 6 && v < 42 && std::abs(cu) < 6.5) {
            // A carved panel: two columns of glyphs, each a little picture in a 5 x 7 cell.
            if (std::abs(cu) > 5.5 || v < 7 || v > 41) {
                return paint.step(style.gold, 1);
            }
            if (std::abs(cu) < 0.5) {
                return paint.line();
            }
            int column = cu < 0 ? 0 : 1;
            // The panel's inside, v 7 to 41, is 34 high and holds five rows of 6.8, with row 0 at
            // the bottom. The divisor here and the period of gv must stay equal, or glyphs would
            // be cut across rows.
            int row = int((v - 7) / 6.8);
            // Moves the origin to the middle of the glyph's cell, so that gu runs about -2.5 to
            // 2.5 and gv -3.4 to 3.4 in either column.
            double gu = (cu < 0 ? cu + 3 : cu - 3);
            double gv = wrap(v - 7, 6.8) - 3.4;
            // From the bottom up the left column gets glyphs 0, 2, 4, 1, 3 and the right one 3, 0,
            // 2, 4, 1, so a column shows each glyph once and neighbours differ.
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
        if (name == "sarcophagus" && std::abs(cu) < 5.5 && v > 2 && v < 43) {
            // A standing mummy case: striped headdress round a gold face, a jewelled collar, folded arms and a
            // column of glyphs down the tapering lower half.
            double width = v > 36 ? 5 - (v - 36) * 0.25 : v < 10 ? 3.2 + (v - 2) * 0.18 : v > 25 ? 5 : 4.6;
            // The case is widest, 5, from v 25 to 36, then narrows to 3.25 at the head. Below v 10
            // it tapers from about 4.6 to 3.2 at the foot. Points beyond the outline show the
            // coursed stone.
            if (std::abs(cu) < width) {
                // The face is 2.4 to either side, but below v 31 the chin draws in, reaching 1.8
                // at v 29.
                bool face = v > 29 && v < 38 && std::abs(cu) < 2.4 - std::max(0.0, 31 - v) * 0.3;
                bool eye = face && std::abs(v - 34.5) < 0.6 && std::abs(std::abs(cu) - 1.1) < 0.55;
                bool headdress = !face && v > 27;
                bool collar = v > 24 && v <= 27;
                bool arms = v > 19 && v <= 24 && std::abs(cu) > 0.6;
                bool column = v <= 19 && std::abs(cu) < 1.3;
                // The outline comes first so that it cuts through every band of the case, and the
                // eye must come before the face that contains it.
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
                    // The darker line slants across both arms, from v 20.3 at cu -4 to v 22.7 at
                    // cu 4.
                    return std::abs(v - 21.5 - cu * 0.3) < 0.7 ? paint.step(style.gold, 2) : paint.step(style.gold, 1);
                }
                if (column) {
                    return wrap(v, 3) < 1 ? paint.step(style.red, 2) : paint.step(style.gold, 0);
                }
                return paint.step(style.gold, 1);
            }
        }
        return coursedStone(paint, u, v, 6, 12);
    }
    if (planet == "inkdeep") {
        if (name == "cowboy" && std::abs(cu) < 6 && v > 14 && v < 40) {
            if (std::abs(cu) > 5 || v < 15 || v > 39) {
                return paint.step(style.gold, 1);
            }
            bool hat = (v > 32 && v < 34.5 && std::abs(cu) < 4) || (v >= 34.5 && v < 37 && std::abs(cu) < 2);
            bool head = std::hypot(cu, v - 29) < 2.6;
            // The shoulders start at 3.5 and spread by 0.2 per unit downwards; the picture frame,
            // already tested, cuts them off at 5.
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
        // Shelves of books.
        double shelf = wrap(v, 12);
        if (shelf < 1.5) {
            return paint.step(style.wood, shelf < 0.8 ? 0 : 2);
        }
        // Each shelf shifts its books by 3 units, so the spines of one shelf do not line up with
        // those above. The spine test below must use the same shift and the same width of 2.2 to
        // stay on the book's edge.
        int book = int((u + std::floor(v / 12) * 3) / 2.2);
        // The height is worked out afresh for each point, so patternNoise has to give equal
        // results for equal arguments or a book would have a ragged top. Values from 0 to 1 give
        // heights of 7 to 10.5, which leaves a dark gap under the next board at 12.
        double tall = 7 + patternNoise(book, int(v / 12), 41) * 3.5;
        if (shelf < tall) {
            const Ramp* ramps[] = {&style.red, &style.blue, &style.gold, &style.green};
            // The index is valid only while patternNoise is at least 0 and below 1, as a result of
            // 1 would give 4, past the last ramp.
            const Ramp& ramp = *ramps[int(patternNoise(book, int(v / 12), 43) * 4)];
            bool spine = wrap(u + std::floor(v / 12) * 3, 2.2) < 0.6;
            return spine ? paint.step(ramp, 2) : paint.step(ramp, shelf > tall - 1.5 ? 0 : 1);
        }
        return paint.line();
    }
    if (planet == "penitentiary") {
        if (name == "skeleton") {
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
        }
        if (name == "loop") {
            for (int link = 0; link < 5; ++link) {
                double lv = 40 - link * 6.5;
                // Even links are round rings seen face on, odd ones are squeezed sideways and
                // stretched upright, as links seen edge on. They reach 2.9 and about 3.6 from
                // their centres, just enough to meet at the spacing of 6.5. The wall shows through
                // the holes.
                double d = std::hypot(link % 2 == 0 ? cu : cu * 2.2, (v - lv) * (link % 2 == 0 ? 1 : 0.8));
                if (d > 1.6 && d < 2.9) {
                    return paint.step(style.metal, cu < 0 ? 0 : 1);
                }
            }
        }
        bool seam = wrap(v, 16) < 1 || wrap(u, 16) < 1;
        bool rivet = std::abs(wrap(v, 16) - 2.5) < 0.6 && (std::abs(u - 2.5) < 0.6 || std::abs(u - 13.5) < 0.6);
        return seam || rivet ? paint.line() : paint.base();
    }
    if (planet == "safari") {
        if (name == "window" && std::abs(cu) < 5.5 && v > 16 && v < 38) {
            if (std::abs(cu) > 4.5 || v < 17 || v > 37 || std::abs(cu) < 0.5) {
                return paint.step(style.wood, 1);
            }
            // Scaling before the cut to int makes leaf patches about 0.8 wide and 1.25 high, each
            // in a single green.
            double leaf = patternNoise(int(u * 1.2), int(v * 0.8), 47);
            return leaf < 0.35  ? paint.step(style.green, 0)
                   : leaf < 0.8 ? paint.step(style.green, 1)
                                : paint.step(style.green, 2);
        }
        if (name == "shield" && std::hypot(cu * 1.4, v - 27) < 8) {
            double d = std::hypot(cu * 1.4, v - 27);
            // The stripe flag also covers the outer edge, d above 6.6, so the rim and the middle
            // band share one wood colour. The boss is tested first because it lies on that band.
            bool stripe = std::abs(v - 27) < 1.2 || (d > 6.6);
            bool boss = d < 1.6;
            return boss ? paint.step(style.gold, 0) : stripe ? paint.step(style.wood, 2) : paint.step(style.red, 1);
        }
        bool beam = std::abs(v - 30) < 1.5;
        bool plank = wrap(u, 4) < 0.8;
        bool knot = patternNoise(int(u / 4), int(v / 3), 53) < 0.06;
        return beam ? paint.step(style.wood, 1) : plank || knot ? paint.line() : paint.base();
    }
    if (planet == "moonbase") {
        // A name that merely starts with "window" gets the frame; only "window-clear" gets glass,
        // and the others look out on stars.
        bool window = name.rfind("window", 0) == 0;
        if (window && std::abs(cu) < 6 && v > 14 && v < 38) {
            if (std::abs(cu) > 5 || v < 15 || v > 37) {
                return paint.step(style.metal, 1);
            }
            if (name == "window-clear") {
                // The glint is a diagonal streak leaning left as it rises: cu 2 at v 22, 0 at v 26
                // and -2 at v 30.
                bool glint = std::abs(cu + (v - 26) * 0.5) < 0.8;
                return glint ? paint.step(style.blue, 0) : paint.step(style.blue, 2);
            }
            // Space outside, with a few stars.
            bool star = patternNoise(int(u * 2), int(v * 2), 67) < 0.05;
            return star ? paint.step(style.stone, 0) : style(style.metal.deep);
        }
        if (name == "coil" && std::abs(cu) < 4 && v > 6 && v < 42) {
            bool ring = wrap(v, 3) < 1.6;
            return ring ? paint.step(style.gold, cu < 0 ? 0 : 1) : paint.step(style.metal, 2);
        }
        bool seam = wrap(v, 12) < 0.9 || wrap(u, 16) < 0.9;
        bool light = std::abs(wrap(v, 12) - 6) < 0.8 && std::abs(cu) < 0.8;
        return light ? paint.step(style.blue, 0) : seam ? paint.line() : paint.base();
    }
    // A planet name that matched nothing above still gets its coping and skirting round this plain
    // colour.
    return paint.base();
}

} // namespace

// Draws the wall as a box of almost no thickness and paints a single face of it: the left one for
// facing 2, the right one for facing 0. With another facing the shader paints nothing and the
// image stays empty.
Art wallArt(const std::string& planet, const std::string& name, int facing, bool dark, const ArtStyle& style) {
    bool shaded = facing == 0;
    WallPaint paint{style, shaded, dark};
    FaceShader shader = [planet, name, paint, facing](Face face, double u, double v) -> std::optional<Rgba> {
        bool visible = (facing == 2 && face == Face::left) || (facing == 0 && face == Face::right);
        if (!visible) {
            return std::nullopt;
        }
        // Both walls read their pattern left to right on screen, so mirror the d2 wall's run coordinate.
        double along = facing == 2 ? 16 - u : u;
        // A rounded style sends the whole face to quinceWallPixel, so wallPixel and its shared
        // bands serve only styles that are not rounded.
        if (paint.style.rounded) {
            // Packs the two states into 0 to 3: 1 for dark alone, 2 for shaded alone and 3 for
            // both.
            int shift = (paint.shaded ? 2 : 0) + (paint.dark ? 1 : 0);
            return quinceWallPixel(planet, name, paint.style, shift, along, v);
        }
        return wallPixel(planet, name, paint, along, v);
    };
    // The long side follows the facing, along x for 2 and along y for 0, and has to agree with the
    // face that the shader lets through.
    Vec3 size = facing == 2 ? Vec3{16, 0.0001, 48} : Vec3{0.0001, 16, 48};
    double ox = facing == 2 ? 16 : 0;
    // The tile's anchor is the box's own drawing origin, the bottom right corner for facing 2 and
    // the bottom left for facing 0. The second canvas is left blank, since only the image is
    // drawn.
    Art art{Canvas(16, 56), CellKind::wall, std::pair{int(ox), 56}, Canvas(16, 56)};
    drawBox(art.image, ox, 56, size, shader);
    return art;
}

} // namespace tw::art
