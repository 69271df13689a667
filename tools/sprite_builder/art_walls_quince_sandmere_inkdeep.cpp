// Quince's wall layers for the desert temple (sandstone, a cartouche of glyphs, a mummy case) and the drowned library
// (shelves of books under rising bubbles, an oval portrait on panelling).
#include "art.h"
#include "iso_render.h"
#include "quince_walls.h"
#include "wall_table.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tw::art {

namespace {

/// One picture of the cartouche, drawn in a cell of about 7 x 7 round (gu, gv).
bool glyphMark(int glyph, double gu, double gv) {
    if (glyph == 0) { // an eye with its brow and the curl beneath
        double e = std::hypot(gu / 2.6, gv / 1.2);
        return (e > 0.6 && e < 1) || std::hypot(gu, gv) < 0.7 || (std::abs(gv - 2) < 0.45 && std::abs(gu) < 2.6) ||
               (gv < -0.8 && std::abs(std::hypot(gu - 0.9, gv + 2) - 1) < 0.45 && gu > 0);
    }
    if (glyph == 1) { // a wading bird
        return std::hypot((gu - 0.4) / 1.7, gv / 1.1) < 1 || std::hypot(gu + 1.4, gv - 1.6) < 0.75 ||
               segmentDistance(gu, gv, -1.8, 1.5, -3.3, 0.2) < 0.4 ||
               segmentDistance(gu, gv, 0, -0.5, -0.2, -3) < 0.4 || segmentDistance(gu, gv, 0.9, -0.5, 1.1, -3) < 0.4;
    }
    if (glyph == 2) { // a loop-topped cross
        return std::abs(std::hypot(gu / 1.1, (gv - 1.8) / 1.3) - 1) < 0.38 ||
               (std::abs(gv - 0.2) < 0.45 && std::abs(gu) < 2.2) || (std::abs(gu) < 0.5 && gv < 0.2 && gv > -3);
    }
    // running water: two zigzags
    double zig = std::abs(wrap(gu + 4, 2) - 1);
    return std::abs(gv - 1.3 - zig) < 0.45 || std::abs(gv + 1.3 - zig) < 0.45;
}

/// A rounded cartouche roped in gold, with four glyphs down it.
std::optional<Rgba> cartouche(const SoftPaint& paint, double cu, double v) {
    const ArtStyle& style = paint.style;
    double ru = std::max(std::abs(cu) - 1.5, 0.0);
    double rv = std::max(std::abs(v - 21) - 11.5, 0.0);
    double edge = std::hypot(ru, rv);
    if (edge > 3.5) {
        return std::nullopt;
    }
    if (edge > 2.6) {
        return paint.tone(style.gold, checkerAt(cu * 2, v) ? 2 : 4);
    }
    int row = int(std::floor((v - 6.5) / 7.2));
    if (row < 0 || row > 3) {
        return paint.hue(1);
    }
    double gv = wrap(v - 6.5, 7.2) - 3.6;
    int glyph = 3 - row;
    if (glyphMark(glyph, cu, gv)) {
        return paint.tone(glyph % 2 == 0 ? style.blue : style.red, 4);
    }
    return paint.hue(0);
}

/// The half width of the mummy case at height v (zero above its head).
double caseHalfWidth(double v) {
    if (v >= 42) {
        return 0;
    }
    if (v > 36) {
        return 4.7 * std::sqrt(1 - (v - 36) * (v - 36) / 36);
    }
    if (v > 26) {
        return 4.7 + (36 - v) * 0.04;
    }
    return v > 4 ? 5.1 - (26 - v) * 0.09 : 3.1;
}

/// A standing mummy case: blue-and-gold striped headcloth, gold face, a beaded collar, crossed arms and a
/// wrapped body with a band of glyphs down its middle.
std::optional<Rgba> mummyCase(const SoftPaint& paint, double cu, double v) {
    const ArtStyle& style = paint.style;
    double half = caseHalfWidth(v);
    if (v < 2.5 || std::abs(cu) >= half) {
        return std::nullopt;
    }
    if (std::abs(cu) > half - 0.8) {
        return paint.tone(style.gold, 5);
    }
    double face = std::hypot(cu / 2.1, (v - 34) / 2.8);
    if (face < 1) {
        if (std::abs(v - 34.6) < 0.5 && std::abs(std::abs(cu) - 0.9) < 0.5) {
            return paint.flat(style.pupil);
        }
        return paint.tone(style.gold, face > 0.8 ? 3 : cu < 0 ? 0 : 1);
    }
    if (v > 29.5 && v < 31.5 && std::abs(cu) < 0.6) {
        return paint.tone(style.blue, 3);
    }
    if (v > 30) {
        return wrap(v, 1.6) < 0.8 ? paint.tone(style.blue, 2) : paint.tone(style.gold, 1);
    }
    double bead = std::hypot(cu, (v - 31) * 1.3);
    if (v > 24) {
        int band = int(bead / 1.5) % 3;
        return paint.tone(band == 0 ? style.pink : band == 1 ? style.blue : style.gold, 2);
    }
    if (v > 19) {
        for (double side : {-1.0, 1.0}) {
            if (segmentDistance(cu, v, -3.8 * side, 23, 2.4 * side, 19.8) < 0.7) {
                return paint.tone(style.gold, side < 0 ? 2 : 3);
            }
        }
        return paint.tone(style.gold, 1);
    }
    if (std::abs(cu) < 1.2) {
        return wrap(v, 2.4) < 1 ? paint.tone(style.red, 4) : paint.tone(style.gold, 0);
    }
    return paint.tone(style.gold, wrap(v + cu * 0.4, 3.2) < 0.9 ? 3 : cu < 0 ? 1 : 2);
}

/// A painted frieze under the rail, from `bottom` to `top` inside a `border`: a wavy line of blue round
/// `waveAt` over a band of ochre, with red dots in its troughs, repeating every `period`.
QuinceLayer frieze(Params& p) {
    const double bottom = p.number("bottom");
    const double top = p.number("top");
    const double border = p.number("border");
    const double waveAt = p.number("waveAt");
    const double period = p.number("period");
    const double amplitude = p.number("amplitude");
    const double line = p.number("lineHalfWidth");
    const double dotShift = p.number("dotShift");
    const double dot = p.number("dotRadius");
    return [=](const SoftPaint& paint, double u, double v) -> std::optional<Rgba> {
        const ArtStyle& style = paint.style;
        if (v < bottom || v > top) {
            return std::nullopt;
        }
        if (v < bottom + border || v > top - border) {
            return paint.hue(2);
        }
        double wave = waveAt + std::sin(u * 2 * 3.14159265358979 / period) * amplitude;
        if (std::abs(v - wave) < line) {
            return paint.tone(style.blue, 2);
        }
        if (std::hypot(wrap(u + dotShift, period) - period / 2, v - waveAt) < dot) {
            return paint.tone(style.red, 3);
        }
        return paint.tone(style.gold, 2);
    };
}

/// A bookcase's sizes (below).
struct Bookcase {
    double height = 0;
    double board = 0;
    double lowest = 0;
    double taller = 0;
    double gaps = 0;
    std::vector<RampRef> ramps;
};

/// The books at (u, v) of a bookcase.
std::optional<Rgba> books(const SoftPaint& paint, const Bookcase& bookcase, double u, double v) {
    const ArtStyle& style = paint.style;
    const auto& [height, board, lowest, taller, gaps, ramps] = bookcase;
    double shelf = wrap(v, height);
    int level = int(v / height);
    if (shelf < board) {
        return paint.tone(style.wood, shelf > 1.4 ? 1 : shelf > 0.7 ? 3 : 5);
    }
    // Book edges repeat every 16 units, so each tile holds whole books and the run joins.
    int start = 0;
    int index = 0;
    int px = int(std::floor(u));
    while (true) {
        int width = 2 + int(patternNoise(index, level, 71) * 2);
        if (start + width > 14) {
            width = 16 - start;
        }
        if (px < start + width) {
            break;
        }
        start += width;
        ++index;
    }
    int width = std::min(2 + int(patternNoise(index, level, 71) * 2), 16 - start);
    double tall = lowest + patternNoise(index, level, 73) * taller;
    double top = shelf - board;
    bool gap = patternNoise(index, level, 79) < gaps;
    bool corner = top > tall - 1 && (px == start || px == start + width - 1);
    if (gap || top > tall || corner) {
        return paint.hue(top > 10.5 ? 3 : 2);
    }
    const Ramp& ramp = style.*ramps[std::size_t(patternNoise(index, level, 83) * double(ramps.size()))];
    if (std::abs(top - 1.8) < 0.5 || std::abs(top - (tall - 1.8)) < 0.5) {
        return paint.tone(style.gold, 1);
    }
    return paint.tone(ramp, px == start ? 1 : px == start + width - 1 ? 4 : 2);
}

/// A bookcase: shelves `shelf` apart on boards `board` thick, holding books of different widths, between
/// `lowestBook` and `lowestBook + tallerBy` tall, in the `ramps` given, each lit on its left; about one book in
/// `1 / gaps` is missing.
QuinceLayer bookshelf(Params& p) {
    Bookcase bookcase{p.number("shelf"),    p.number("board"), p.number("lowestBook"),
                      p.number("tallerBy"), p.number("gaps"),  p.ramps("ramps")};
    return [bookcase](const SoftPaint& paint, double u, double v) { return books(paint, bookcase, u, v); };
}

/// An oval portrait of a cowboy under a broad hat, against sky and desert.
std::optional<Rgba> portrait(const SoftPaint& paint, double cu, double v) {
    const ArtStyle& style = paint.style;
    double e = std::hypot(cu / 6.6, (v - 26) / 10.5);
    if (e >= 1) {
        return std::nullopt;
    }
    if (e > 0.86) {
        return paint.tone(style.gold, cu - (v - 26) * 0.6 < 0 ? 1 : 3);
    }
    // The sitter is laid out at 1/1.3 of its size in the frame and scaled up to fill it.
    cu /= 1.3;
    v = 27 + (v - 26.5) / 1.3;
    if (std::abs(v - 30.8) < 0.6 && std::abs(cu) < 3.8) {
        return paint.tone(style.wood, 4);
    }
    if (v > 31 && std::hypot(cu / 1.9, (v - 31.4) / 1.9) < 1) {
        return paint.tone(style.wood, cu < -0.5 ? 2 : 4);
    }
    if (std::hypot(cu / 1.6, (v - 28.2) / 2) < 1) {
        if (std::abs(v - 28.6) < 0.5 && std::abs(std::abs(cu) - 0.7) < 0.4) {
            return paint.flat(style.pupil);
        }
        if (std::abs(v - 27.3) < 0.45 && std::abs(cu) < 1.1) {
            return paint.tone(style.wood, 5);
        }
        return paint.tone(style.pink, cu < 0.4 ? 0 : 1);
    }
    if (v > 25.2 && v < 26.3 && std::abs(cu) < 1.8) {
        return paint.tone(style.pink, 4);
    }
    if (v <= 25.2 && std::abs(cu) < 1.8 + (25.2 - v) * 0.9) {
        return paint.tone(std::abs(cu) > 1.2 + (25.2 - v) * 0.5 ? style.wood : style.red, cu < 0 ? 2 : 3);
    }
    return v < 22 ? paint.tone(style.gold, 2) : paint.tone(style.blue, v > 30 ? 0 : 1);
}

/// Rings of rising bubbles, each [u, v, radius], lit on their upper left.
QuinceLayer bubbles(Params& p) {
    const auto rings = p.rows("rings", 3);
    const RampRef ramp = p.ramp("ramp");
    return [=](const SoftPaint& paint, double u, double v) -> std::optional<Rgba> {
        for (const auto& ring : rings) {
            const double bu = ring[0];
            const double bv = ring[1];
            const double r = ring[2];
            double d = std::hypot(u - bu, v - bv);
            if (d < r + 0.5 && d > r - 0.5) {
                return paint.tone(paint.style.*ramp, u < bu && v > bv ? 0 : 1);
            }
        }
        return std::nullopt;
    };
}

} // namespace

void addQuinceSandmereInkdeepLayers(QuinceLayerKinds& kinds) {
    kinds.insert({
        {"frieze", frieze},
        {"cartouche", centredQuince<cartouche>},
        {"mummyCase", centredQuince<mummyCase>},
        {"portrait", centredQuince<portrait>},
        {"bubbles", bubbles},
        {"bookshelf", bookshelf},
    });
}

} // namespace tw::art
