// Building sparse and nearest-colour lookup tables on the CPU; the shader in tw_gfx applies them.
#include "render/colour/lookup_table.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tw::render {

namespace {

// Builds 64-step-per-channel colour tables, combines them and reads them on the CPU. Colours are
// split into channels from 0 to 1, rounded to steps 0 to 63, and placed through lutCellX and
// lutCellY. A cell's alpha says whether it holds a replacement; an unset cell leaves the colour
// alone. Sparse tables fill only small neighbourhoods round each source colour, while
// nearest-colour tables fill every cell once there is a swop. The builders, chainLuts and applyLut
// must agree on the rounding and the cell layout, or lookups land on the wrong cells.
struct Channels {
    double r, g, b;
};

Channels channels(Rgb colour) {
    return {static_cast<double>((colour >> 16) & 0xff) / 255.0, static_cast<double>((colour >> 8) & 0xff) / 255.0,
            static_cast<double>(colour & 0xff) / 255.0};
}

// Rounds to the nearest step: 0.5 gives 31.5 + 0.5, so step 32.
int stepOf(double c) {
    return static_cast<int>(std::floor(c * 63 + 0.5));
}

} // namespace

int lutStep(int channel) {
    return stepOf(static_cast<double>(channel) / 255.0);
}

gfx::Image buildSparseLut(const SwopPairs& swops) {
    gfx::Image lut(gfx::paletteLutSize, gfx::paletteLutSize);
    // Each swop is entered at four brightnesses, with source and replacement scaled alike, so a
    // darkened source finds an equally darkened replacement. At 0.5 a source channel of 255 lands
    // on step 32 and a replacement channel of 255 is stored as 127.
    for (const double f : {1.0, 0.5, 0.4, 0.7}) {
        for (const auto& [source, replacement] : swops) {
            const Channels s = channels(source);
            const Channels r = channels(replacement);
            const int cr = stepOf(s.r * f);
            const int cg = stepOf(s.g * f);
            const int cb = stepOf(s.b * f);
            const auto value = [f](double c) { return static_cast<std::uint8_t>(std::floor(c * f * 255)); };
            for (int db = -2; db <= 2; ++db) {
                for (int dg = -2; dg <= 2; ++dg) {
                    for (int dr = -2; dr <= 2; ++dr) {
                        const int qr = cr + dr;
                        const int qg = cg + dg;
                        const int qb = cb + db;
                        // Sources near black or full brightness have neighbours outside the table,
                        // which are skipped.
                        if (qr < 0 || qr > 63 || qg < 0 || qg > 63 || qb < 0 || qb > 63) {
                            continue;
                        }
                        const double d = std::sqrt(static_cast<double>(dr * dr + dg * dg + db * db));
                        // The weight falls with distance from the source: 255 at the centre, 108
                        // one step away, and never below 1, since 0 marks an empty cell.
                        const int w = std::max(1, static_cast<int>(std::floor(255 - d / 1.732 * 254)));
                        std::uint8_t* cell = lut.at(lutCellX(qr, qb), lutCellY(qg, qb));
                        // While building, alpha holds the weight, so the closest source claims a
                        // contested cell. On equal weights the earlier entry stays, which makes
                        // the order of brightnesses and swops matter.
                        if (cell[3] == 0 || w > cell[3]) {
                            cell[0] = value(r.r);
                            cell[1] = value(r.g);
                            cell[2] = value(r.b);
                            cell[3] = static_cast<std::uint8_t>(w);
                        }
                    }
                }
            }
        }
    }
    // Weights have done their work and become plain set marks. Left as it was, a weight of 1 would
    // read as 1/255, about 0.0039, and fail the 0.004 test in cellIsSet.
    for (std::size_t i = 3; i < lut.pixels.size(); i += 4) {
        if (lut.pixels[i] != 0) {
            lut.pixels[i] = 255;
        }
    }
    return lut;
}

gfx::Image buildVoronoiLut(const SwopPairs& swops) {
    gfx::Image lut(gfx::paletteLutSize, gfx::paletteLutSize);
    // With no sources, nearest would return 0 and index an empty list.
    if (swops.empty()) {
        return lut;
    }
    std::vector<Channels> sources;
    for (const auto& pair : swops) {
        sources.push_back(channels(pair.first));
    }
    const auto nearest = [&](int qr, int qg, int qb) {
        const Channels c{qr / 63.0, qg / 63.0, qb / 63.0};
        std::size_t best = 0;
        double bestDistance = std::numeric_limits<double>::infinity();
        for (std::size_t i = 0; i < sources.size(); ++i) {
            const double dr = c.r - sources[i].r;
            const double dg = c.g - sources[i].g;
            const double db = c.b - sources[i].b;
            const double distance = dr * dr + dg * dg + db * db;
            // The strict comparison gives a tie to the earlier swop.
            if (distance < bestDistance) {
                bestDistance = distance;
                best = i;
            }
        }
        return best;
    };
    for (int qb = 0; qb < 64; ++qb) {
        for (int qg = 0; qg < 64; ++qg) {
            // Nearest-colour regions are convex, so when both ends of a run along red share a source the
            // whole run does.
            for (int qr = 0; qr < 64;) {
                const std::size_t source = nearest(qr, qg, qb);
                // Tries a run of up to ten cells and shortens it until its far end shares the
                // source. It stops at qr at the latest, so the outer loop moves on by at least one
                // cell.
                int end = std::min(63, qr + 9);
                while (end > qr && nearest(end, qg, qb) != source) {
                    --end;
                }
                const Rgb replacement = swops[source].second;
                for (int r = qr; r <= end; ++r) {
                    std::uint8_t* cell = lut.at(lutCellX(r, qb), lutCellY(qg, qb));
                    cell[0] = static_cast<std::uint8_t>((replacement >> 16) & 0xff);
                    cell[1] = static_cast<std::uint8_t>((replacement >> 8) & 0xff);
                    cell[2] = static_cast<std::uint8_t>(replacement & 0xff);
                    cell[3] = 255;
                }
                qr = end + 1;
            }
        }
    }
    return lut;
}

namespace {

/// The shader's test of a cell: its alpha, read as 0-1, at least 0.004.
bool cellIsSet(const std::uint8_t* cell) {
    return cell[3] / 255.0 >= 0.004;
}

} // namespace

gfx::Image chainLuts(const gfx::Image& first, const gfx::Image& second) {
    // Where `first` leaves a colour alone, `second` sees it unchanged: those cells are `second`'s own.
    gfx::Image chained = second;
    for (int y = 0; y < gfx::paletteLutSize; ++y) {
        for (int x = 0; x < gfx::paletteLutSize; ++x) {
            const std::uint8_t* set = first.at(x, y);
            if (!cellIsSet(set)) {
                continue;
            }
            // The first table's result is rounded as applyLut rounds a pixel, so one lookup in the
            // chained table matches two in a row.
            const int qb = lutStep(set[2]);
            const std::uint8_t* again = second.at(lutCellX(lutStep(set[0]), qb), lutCellY(lutStep(set[1]), qb));
            // Where the second table has no entry for that result, the first table's replacement
            // stands.
            const std::uint8_t* result = cellIsSet(again) ? again : set;
            std::uint8_t* cell = chained.at(x, y);
            cell[0] = result[0];
            cell[1] = result[1];
            cell[2] = result[2];
            cell[3] = 255;
        }
    }
    return chained;
}

std::uint32_t applyLut(const gfx::Image& lut, std::uint32_t rgba) {
    const int r = static_cast<int>((rgba >> 24) & 0xff);
    const int g = static_cast<int>((rgba >> 16) & 0xff);
    const int b = static_cast<int>((rgba >> 8) & 0xff);
    const int a = static_cast<int>(rgba & 0xff);
    const int qb = lutStep(b);
    const std::uint8_t* cell = lut.at(lutCellX(lutStep(r), qb), lutCellY(lutStep(g), qb));
    // Only nearly opaque pixels are recoloured: alpha 253 passes, 252 (about 0.988) comes back
    // unchanged. A recoloured pixel keeps its own alpha, not the cell's.
    if (a / 255.0 < 0.99 || !cellIsSet(cell)) {
        return rgba;
    }
    return (static_cast<std::uint32_t>(cell[0]) << 24) | (static_cast<std::uint32_t>(cell[1]) << 16) |
           (static_cast<std::uint32_t>(cell[2]) << 8) | static_cast<std::uint32_t>(a);
}

} // namespace tw::render
