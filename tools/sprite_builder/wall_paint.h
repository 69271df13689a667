// How Cubewright paints a wall tile: the room hue for the wall itself, material ramps for what stands on it.
#pragma once

#include "art_style.h"

#include <optional>
#include <string>

namespace tw::art {

struct WallPaint {
    const ArtStyle& style;
    bool shaded; // the d0 wall faces right, so it is the darker of the two
    bool dark;   // dimmed-room art

    Rgba base() const { return style(shaded || dark ? style.hue.dark : style.hue.light); }
    Rgba line() const { return style(shaded || dark ? style.hue.deep : style.hue.dark); }
    Rgba step(const Ramp& ramp, int level) const {
        int shifted = level + (shaded ? 1 : 0) + (dark ? 1 : 0);
        const std::string* steps[] = {&ramp.light, &ramp.mid, &ramp.dark, &ramp.deep};
        return style(*steps[shifted > 3 ? 3 : shifted]);
    }
};

} // namespace tw::art
