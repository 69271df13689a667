// The loading border's stripes.
#include "render/ui/loading_border.h"

#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace tw::ui {

namespace {

using Pair = std::pair<Rgb, Rgb>;

constexpr std::array<Pair, 4> colourisedPairs{{
    {0x072853, 0x2b4866},
    {0x5b261b, 0x66533c},
    {0x453f00, 0x245457},
    {0x5f325c, 0x666666},
}};
constexpr std::array<Pair, 2> zxPairs{{{0xff0000, 0x00ffff}, {0xffff00, 0x0000ff}}};
constexpr std::array<Pair, 4> quincePairs{{
    {0x26264c, 0x4c4c59},
    {0x661926, 0x664c19},
    {0x263b59, 0x666640},
    {0x663340, 0x665933},
}};

// Where the colour changes within a repeat: {centre, phase offset in degrees}.
constexpr std::array<std::pair<double, double>, 7> edges{{
    {0.075, 0},
    {0.175, 47},
    {0.35, 131},
    {0.425, 203},
    {0.65, 97},
    {0.725, 271},
    {0.8, 163},
}};

// Time is cut into 3000 ms periods, and the period number wraps round the theme's own list: at
// 7000 ms the period is 2, which is the third of four pairs but the first of the two zx pairs. The
// second addition of n keeps the index in range for a time below zero, where % gives a negative
// remainder (period -1 of four gives 3).
Pair pairAt(Theme theme, double timeMs) {
    const auto period = static_cast<long long>(std::floor(timeMs / 3000));
    const auto pick = [&](const auto& pairs) {
        const auto n = static_cast<long long>(pairs.size());
        return pairs[static_cast<std::size_t>(((period % n) + n) % n)];
    };
    switch (theme) {
    case Theme::zx:
        return pick(zxPairs);
    case Theme::quince:
        return pick(quincePairs);
    case Theme::colourised:
        break;
    }
    return pick(colourisedPairs);
}

} // namespace

std::vector<Stripe> loadingStripes(Theme theme, double timeMs, double height) {
    const double steps = theme == Theme::zx ? 20 : 24;
    const double seconds = timeMs / 1000;
    // Only the fraction of the current second counts, rounded down to a whole step, so the pattern
    // jumps rather than glides. At 1.26 s with 24 steps, 6.24 becomes 6 and the phase 0.25: a
    // quarter repeat of scroll and 90 degrees of wobble.
    const double phase = std::floor((seconds - std::floor(seconds)) * steps) / steps;
    const double degrees = phase * 360;
    const double repeat = 0.15 * height;
    const auto [c1, c2] = pairAt(theme, timeMs);

    // Nine bounds, as fractions of a repeat, enclose eight bands. The first stays 0 and the last
    // is set to 1, so neighbouring repeats join without a gap while the seven between them sway by
    // up to 0.04.
    std::array<double, 9> bounds{};
    for (std::size_t k = 0; k < edges.size(); ++k) {
        bounds[k + 1] = edges[k].first + 0.04 * std::sin((edges[k].second + degrees) * std::numbers::pi / 180);
    }
    bounds[8] = 1;

    std::vector<Stripe> stripes;
    // Start one repeat above the top so that the scrolled pattern covers the window from its first row.
    for (double start = phase * repeat - repeat; start < height; start += repeat) {
        for (std::size_t k = 0; k + 1 < bounds.size(); ++k) {
            const double top = std::max(0.0, start + bounds[k] * repeat);
            const double bottom = std::min(height, start + bounds[k + 1] * repeat);
            // Clamping to the window turns a band that lies wholly outside it upside down or flat,
            // and this test drops it.
            if (bottom > top) {
                // With eight bands to a repeat, the last takes c2 and the next repeat opens with
                // c1, so the alternation carries on across the join.
                stripes.push_back({top, bottom, k % 2 == 0 ? c1 : c2});
            }
        }
    }
    return stripes;
}

} // namespace tw::ui
