// The loading border: two-colour horizontal stripes with wobbling edges that scroll down the window in steps
// while something loads.
#pragma once

#include "render/ui/ui_colours.h"

#include <vector>

namespace tw::ui {

struct Stripe {
    double top = 0;
    double bottom = 0;
    Rgb colour = 0;
    friend bool operator==(const Stripe&, const Stripe&) = default;
};

/// The stripes covering a window `height` pixels tall at `timeMs`: a repeat every 15 % of the height, moved
/// down one repeat a second in 24 steps (20 in the zx theme), its colour pair changing every 3 s.
std::vector<Stripe> loadingStripes(Theme theme, double timeMs, double height);

} // namespace tw::ui
