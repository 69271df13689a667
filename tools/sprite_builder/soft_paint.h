// Quince's soft tones for room structure: half steps between two palette colours made by a checker dither.
#pragma once

#include "art_style.h"

#include <cmath>

namespace tw::art {

/// Which half of the checker a pixel at (u, v) falls on; pixel centres sit half a unit inside each cell, and
/// tiles are an even number of pixels apart, so the dither joins across tiles.
inline bool checkerAt(double u, double v) {
    long sum = long(std::floor(u)) + long(std::floor(v));
    return sum % 2 == 0;
}

/// Paints one pixel of Quince room structure. Levels count half steps: on the room hue 0 is `replaceLight`,
/// 2 `replaceDark` and 4 the hue's deepest step; on a material ramp 0 is light, 2 mid, 4 dark and 6 deep. Odd
/// levels dither the two steps either side. `shift` darkens everything at once (the shaded wall, the dimmed
/// room): the hue by the whole shift, materials by half of it, so that motifs keep their colours in shade.
struct SoftPaint {
    const ArtStyle& style;
    int shift = 0;
    bool odd = false;

    Rgba hue(int level) const { return pick(style.hue, level + shift); }
    Rgba tone(const Ramp& ramp, int level) const { return pick(ramp, level + (shift + 1) / 2); }
    Rgba flat(const std::string& colour) const { return style(colour); }

private:
    Rgba pick(const Ramp& ramp, int level) const;
};

inline Rgba SoftPaint::pick(const Ramp& ramp, int level) const {
    const std::string* hueSteps[] = {&ramp.light, &ramp.dark, &ramp.deep};
    const std::string* rampSteps[] = {&ramp.light, &ramp.mid, &ramp.dark, &ramp.deep};
    bool onHue = &ramp == &style.hue;
    int shifted = level;
    int top = onHue ? 4 : 6;
    shifted = shifted < 0 ? 0 : shifted > top ? top : shifted;
    int lower = shifted / 2;
    int upper = (shifted + 1) / 2;
    int step = odd ? lower : upper;
    return style(onHue ? *hueSteps[step] : *rampSteps[step]);
}

} // namespace tw::art
