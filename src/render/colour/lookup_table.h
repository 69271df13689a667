// Palette lookup tables: 512 x 512 RGBA images mapping every colour (six bits per channel) to a replacement.
#pragma once

#include "render/colour/machine_colours.h"
#include "render/gfx/filters.h"
#include "render/gfx/image.h"

#include <utility>
#include <vector>

namespace tw::render {

/// Source colour to replacement, in order (on equal distance the earlier source wins).
using SwopPairs = std::vector<std::pair<Rgb, Rgb>>;

/// The cell of a colour given in six-bit steps per channel.
inline int lutCellX(int qr, int qb) {
    return (qb % 8) * 64 + qr;
}
inline int lutCellY(int qg, int qb) {
    return (qb / 8) * 64 + qg;
}
/// The six-bit step of an 8-bit channel: floor(c x 63 + 0.5) with c in 0-1.
int lutStep(int channel);

/// Replaces colours near each source, and near its 50 %, 40 % and 70 % darkened forms, by the matching
/// darkened replacement; everything else passes unchanged (transparent cells).
gfx::Image buildSparseLut(const SwopPairs& swops);

/// Every colour becomes the replacement of its nearest source.
gfx::Image buildVoronoiLut(const SwopPairs& swops);

/// One table that does to an opaque pixel what `first` and then `second` do (cells `first` sets are looked up
/// again in `second`), so that a chain of tables costs one pass over a drawing instead of one per table.
/// Pixels that are not opaque pass every table unchanged either way.
gfx::Image chainLuts(const gfx::Image& first, const gfx::Image& second);

/// What the lookup-table shader does to one straight-alpha pixel: the replacement with the pixel's alpha
/// where the pixel is opaque (alpha >= 0.99) and the cell is set, else the pixel. For tests and tools.
std::uint32_t applyLut(const gfx::Image& lut, std::uint32_t rgba);

} // namespace tw::render
